// Under node the logic tests have no page: their files live in memory, which no store behind it
// need keep, and nothing wakes a wait but its time.
Module.flushKept = async () => 0;
Module.sleepUntilEvent = (timeout_ms) =>
  new Promise((resolve) => setTimeout(resolve, Math.max(0, timeout_ms)));
// Failed until main exits with the tests' result: a package that does not load starts no main.
process.exitCode = 1;
