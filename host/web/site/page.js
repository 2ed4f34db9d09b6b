// The page around the game: the loading screen, sound on the first touch, the browser's
// back button, and the functions tests call (cradle_dump and friends). Starting the game,
// the offline copy and failed starts are loader.js's.
'use strict';

var Module = {
  canvas: document.getElementById('canvas'),
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  // emscripten reports the asset pack's download as "Downloading data... (done/total)".
  setStatus: function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
    if (m) {
      document.getElementById('progress').style.width = (100 * m[1] / m[2]) + '%';
      document.getElementById('status').textContent = 'Loading… ' + Math.floor(100 * m[1] / m[2]) + '%';
    }
  },
  cradleFirstFrame: function () {
    document.getElementById('loading').classList.add('hidden');
    document.documentElement.dataset.cradle = 'running';
  },
  cradleFailed: function () {
    document.getElementById('status').textContent = 'Cradle could not start in this browser.';
    document.documentElement.dataset.cradle = 'failed';
  },
};

function cradleCall(name, types, args) {
  return Module.ccall(name, 'string', types, args);
}

// The running game's state dump as an object.
window.cradle_dump = function () {
  return JSON.parse(cradleCall('cradle_dump', ['number'], [Module.cradleHost]));
};
// Replay commands on the running game; resolves to '' or the error.
window.cradle_run = function (script) {
  return cradleCall('cradle_run', ['number', 'string'], [Module.cradleHost, script]);
};
// A whole replay on a fresh, silent game of width x height pixels: its final dump.
window.cradle_replay = function (script, width, height) {
  return JSON.parse(cradleCall('cradle_replay', ['string', 'number', 'number'],
                               [script, width || 600, height || 800]));
};
// Where a point of the 768x1024 design frame is on the page: [x, y] in CSS pixels.
window.cradle_where = function (x, y) {
  return JSON.parse(cradleCall('cradle_where', ['number', 'number', 'number'], [Module.cradleHost, x, y]));
};
window.cradle_stats = function () {
  return JSON.parse(cradleCall('cradle_stats', ['number'], [Module.cradleHost]));
};

// Browsers start sound only after a touch: resume SDL's audio on the first one.
['pointerup', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
  document.addEventListener(type, function () {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }, true);
});

// The browser's back button is the game's back key: an entry of our own stays on top of
// the history, and going back from it sends the key and puts it back.
history.pushState({ cradle: true }, '');
window.addEventListener('popstate', function () {
  if (Module.cradleHost) Module.ccall('cradle_back', null, ['number'], [Module.cradleHost]);
  history.pushState({ cradle: true }, '');
});
