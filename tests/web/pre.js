// The tests' files live in memory, which no store behind it need keep.
Module.flushKept = async () => 0;
// Failed until main exits with the tests' result: a package that does not load starts no main.
process.exitCode = 1;
