// Runs before the game's own code: the player's kept folder, its flushes, and the wake of the
// game's idle wait.

// The player's folder, kept in IndexedDB, is read in before main runs.
Module.preRun = (Module.preRun || []).concat(function () {
  FS.mkdir('/kept');
  FS.mount(IDBFS, {}, '/kept');
  addRunDependency('kept');
  FS.syncfs(true, function (error) {
    if (error) console.warn('moss_reef: the kept folder could not be read:', error);
    removeRunDependency('kept');
  });
});

// One flush at a time, in the order asked; each resolves to 0 once IndexedDB holds the folder.
var keptFlushes = Promise.resolve(0);
Module.flushKept = function () {
  keptFlushes = keptFlushes.then(function () {
    return new Promise(function (resolve) {
      FS.syncfs(false, function (error) {
        if (error) console.warn('moss_reef: the kept folder could not be written:', error);
        resolve(error ? 1 : 0);
      });
    });
  });
  return keptFlushes;
};

// A page is hidden before it is closed, and may never run again: what was saved goes out now.
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module.flushKept();
});

// The game's wait with nothing due sleeps until one of these comes. SDL's own listeners take the
// event first: the game resumes after them, once the event has run its course.
// A negative timeout waits for ever.
Module.wakeIdleWait = null;
Module.sleepUntilEvent = function (timeout_ms) {
  return new Promise(function (resolve) {
    var timer = null;
    function done() {
      if (timer !== null) clearTimeout(timer);
      Module.wakeIdleWait = null;
      resolve();
    }
    if (timeout_ms >= 0) timer = setTimeout(done, timeout_ms);
    Module.wakeIdleWait = done;
  });
};
function wakeIdleWait() {
  var wake = Module.wakeIdleWait;
  if (!wake) return;
  Module.wakeIdleWait = null;
  setTimeout(wake, 0);
}
['mousedown', 'mouseup', 'mousemove', 'mouseenter', 'mouseleave', 'wheel', 'keydown', 'keyup',
  'keypress', 'touchstart', 'touchmove', 'touchend', 'touchcancel', 'resize', 'focus', 'blur',
  'fullscreenchange', 'visibilitychange', 'compositionstart', 'compositionupdate',
  'compositionend', 'input', 'moss-wake'].forEach(function (type) {
  window.addEventListener(type, wakeIdleWait, { passive: true });
});
