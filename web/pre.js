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

// A face the data holds only in part comes whole from the site's fonts/ folder once the first frame
// is on the screen, which needs none of the rest: the game is told when it is in place at path.
// One that could not come is asked for again when the browser is back online; a file that is no
// TrueType font (a host's page for a missing file, say) is not put in place.
var faceFetches = {};
var firstFrameShown = false;
function fetchFace(name) {
  faceFetches[name].sent = true;
  fetch('fonts/' + name).then(function (response) {
    if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
    return response.arrayBuffer();
  }).then(function (buffer) {
    var bytes = new Uint8Array(buffer);
    if (bytes.length < 4 || bytes[0] !== 0 || bytes[1] !== 1 || bytes[2] !== 0 || bytes[3] !== 0)
      throw new Error('not a TrueType font');
    FS.writeFile(faceFetches[name].path, bytes);
    Module.ccall('moss_face_arrived', null, [], []);
    wakeIdleWait();
  }).catch(function (error) {
    faceFetches[name].sent = false;
    console.warn('moss_reef: the font ' + name + ' could not be fetched; the player\'s name may ' +
      'miss characters in battle until it is:', error);
  });
}
Module.fetchFace = function (name, path) {
  if (faceFetches[name]) return;
  faceFetches[name] = { path: path, sent: false };
  if (firstFrameShown) fetchFace(name);
};
function fetchFacesAfterTheFirstFrame() {
  if (firstFrameShown) return;
  firstFrameShown = true;
  // The frame after the first wait's is the one that carries the game's first picture.
  requestAnimationFrame(function () {
    setTimeout(function () {
      Object.keys(faceFetches).forEach(fetchFace);
    }, 0);
  });
}
window.addEventListener('online', function () {
  Object.keys(faceFetches).forEach(function (name) {
    if (firstFrameShown && !faceFetches[name].sent) fetchFace(name);
  });
});

// The game's wait with nothing due sleeps until one of these comes. SDL's own listeners take the
// event first: the game resumes after them, once the event has run its course.
// A negative timeout waits for ever.
Module.wakeIdleWait = null;
Module.sleepUntilEvent = function (timeout_ms) {
  fetchFacesAfterTheFirstFrame();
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
// The game takes the zoom that fits the browser's window anew, at its next look at its events.
Module.pageResized = false;
window.addEventListener('resize', function () { Module.pageResized = true; });
// A browser tells of a new ratio of screen pixels to the page's (another screen, the page's zoom)
// as a resize only when the window's size in the page's pixels changes too.
(function watchPixelRatio() {
  if (!window.matchMedia) return;
  matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)').addEventListener('change',
    function () {
      window.dispatchEvent(new Event('resize'));
      watchPixelRatio();
    }, { once: true });
})();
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

// Muting (the page's button): SDL sends its sound to the context's destination, which for each
// context made is a gain of ours in front of the real one.
Module.soundGains = [];
var NativeAudioContext = window.AudioContext || window.webkitAudioContext;
if (NativeAudioContext) {
  window.AudioContext = function (options) {
    var context = new NativeAudioContext(options);
    var gain = context.createGain();
    gain.gain.value = Module.muted && Module.muted() ? 0 : 1;
    gain.connect(context.destination);
    Object.defineProperty(context, 'destination', { value: gain });
    Module.soundGains.push(gain);
    return context;
  };
  window.AudioContext.prototype = NativeAudioContext.prototype;
  window.webkitAudioContext = window.AudioContext;
}

// The save moves between the browser and the desktop builds: the file is the same on all three.
var savePath = '/kept/moss_reef/my.dat';
Module.downloadSave = function () {
  var bytes;
  try { bytes = FS.readFile(savePath); } catch (e) { return; }
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  link.download = 'my.dat';
  link.click();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 0);
};
// The progress it replaces is kept beside it, and the game starts anew on the file loaded; one
// it cannot read gets its error box and a kept copy, as on the desktop.
Module.uploadSave = function (bytes) {
  try { FS.writeFile(savePath + '.replaced', FS.readFile(savePath)); } catch (e) {}
  FS.writeFile(savePath, bytes);
  Module.flushKept().then(function () { location.reload(); });
};

// The field a phone's keyboard and an input method type into, over the game's edit box while it
// has the focus. Keys that SDL already took as text (a desktop keyboard's) are not typed again.
var textField = null;
var typedByKey = false;
function typeIntoGame(name, text) { Module.ccall(name, null, ['string'], [text]); }
function makeTextField() {
  var field = document.createElement('input');
  field.type = 'text';
  field.autocomplete = 'off';
  field.setAttribute('autocapitalize', 'off');
  field.setAttribute('aria-label', '名前');
  field.style.cssText = 'position:fixed;opacity:0;border:0;padding:0;margin:0;' +
    'font-size:16px;background:transparent;color:transparent;caret-color:transparent;';
  window.addEventListener('keypress', function () { typedByKey = true; }, true);
  field.addEventListener('input', function (event) {
    if (event.isComposing) return;
    if (event.inputType === 'deleteContentBackward') Module.ccall('moss_backspace', null, [], []);
    else if (!typedByKey && event.data) typeIntoGame('moss_typed', event.data);
    typedByKey = false;
    field.value = '';
  });
  field.addEventListener('compositionupdate', function (event) {
    typeIntoGame('moss_composing', event.data || '');
  });
  field.addEventListener('compositionend', function (event) {
    typeIntoGame('moss_composing', '');
    if (event.data) typeIntoGame('moss_typed', event.data);
    typedByKey = false;
    field.value = '';
  });
  document.body.appendChild(field);
  return field;
}
Module.focusTextField = function (x, y, width, height) {
  textField = textField || makeTextField();
  var box = Module.canvas.getBoundingClientRect();
  var zoom = box.width / Module.canvas.width;
  textField.style.left = (box.left + x * zoom) + 'px';
  textField.style.top = (box.top + y * zoom) + 'px';
  textField.style.width = Math.max(1, width * zoom) + 'px';
  textField.style.height = Math.max(1, height * zoom) + 'px';
  textField.focus({ preventScroll: true });
};
Module.blurTextField = function () {
  if (textField) textField.blur();
};
