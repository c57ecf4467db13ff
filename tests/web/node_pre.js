// Under node the logic tests have no page: nothing is kept beyond the run, and nothing wakes a wait
// but its time.
Module.flushKept = function () { return Promise.resolve(0); };
Module.sleepUntilEvent = function (timeout_ms) {
  return new Promise(function (resolve) { setTimeout(resolve, Math.max(0, timeout_ms)); });
};
