// The page around the game: its language, the loading screen, sound on the first touch, the
// browser's back button, the child lock's full screen, and the functions tests call (cradle_dump and friends). Starting
// the game (this language's pictures first), the offline copy and failed starts are
// loader.js's.
'use strict';

// The first of the browser's languages that the game speaks (CRADLE_LANGUAGES, from
// i18n/words.js), chosen as the desktop program chooses: the same tag, else the same language
// in the same script from another region (pt-PT gets pt-BR; zh-TW, written in Traditional
// characters, does not get zh-Hans), else English.
function cradlePickLanguage(wished, have) {
  function parse(text) {
    var parts = text.replace(/_/g, '-').split('-');
    var tag = { language: parts[0].toLowerCase(), script: '', region: '' };
    parts.slice(1).forEach(function (part) {
      if (part.length === 4 && !tag.script && !tag.region) {
        tag.script = part[0].toUpperCase() + part.slice(1).toLowerCase();
      } else if ((part.length === 2 || part.length === 3) && !tag.region) {
        tag.region = part.toUpperCase();
      }
    });
    if (tag.language === 'zh' && !tag.script) tag.script = /^(TW|HK|MO)$/.test(tag.region) ? 'Hant' : 'Hans';
    return tag;
  }
  var codes = Object.keys(have);
  var tags = codes.map(parse);
  for (var i = 0; i < wished.length; ++i) {
    if (!wished[i]) continue;
    var want = parse(wished[i]);
    for (var sameRegion = 1; sameRegion >= 0; --sameRegion) {
      for (var k = 0; k < codes.length; ++k) {
        if (tags[k].language === want.language && tags[k].script === want.script &&
            (!sameRegion || tags[k].region === want.region)) return codes[k];
      }
    }
  }
  return 'en';
}

// The page speaks it from the start: title, direction, description, home-screen manifest,
// the canvas's name, the loading line and the failed start's words; the game gets its
// pictures from cradle-<code>.data beside the common pack.
var cradleLanguage = cradlePickLanguage(navigator.languages || [navigator.language || 'en'],
                                        CRADLE_LANGUAGES);
var cradleWords = CRADLE_LANGUAGES[cradleLanguage];
document.documentElement.lang = cradleLanguage;
document.documentElement.dir = cradleWords.dir;
document.title = cradleWords.title;
document.querySelector('meta[name=description]').content = cradleWords.description;
document.querySelector('link[rel=manifest]').href = 'i18n/manifest.' + cradleLanguage + '.webmanifest';
document.getElementById('canvas').setAttribute('aria-label', cradleWords.canvas_name);
document.getElementById('status').textContent = cradleWords.loading;
document.getElementById('failed-title').textContent = cradleWords.failed_title;
document.getElementById('failed-reason').textContent = cradleWords.failed_arrival;
document.getElementById('retry').textContent = cradleWords.retry;

// "Loading… 42%", the share written as the language writes a percentage.
function cradleLoadingLine(share) {
  var percent = new Intl.NumberFormat(cradleLanguage, { style: 'percent', maximumFractionDigits: 0 });
  return cradleWords.loading + ' ' + percent.format(Math.floor(100 * share) / 100);
}

var Module = {
  canvas: document.getElementById('canvas'),
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
  // emscripten reports the asset pack's download as "Downloading data... (done/total)".
  setStatus: function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
    if (m) {
      document.getElementById('progress').style.width = (100 * m[1] / m[2]) + '%';
      document.getElementById('status').textContent = cradleLoadingLine(m[1] / m[2]);
    }
  },
  cradleLanguage: cradleLanguage,
  // One-switch play: the highlight moves by itself and Space taps it (page address ?scan).
  cradleScan: new URLSearchParams(location.search).has('scan'),
  cradleFirstFrame: function () {
    document.getElementById('loading').classList.add('hidden');
    // The keys go to the game from the start, as touches do.
    Module.canvas.focus();
    document.documentElement.dataset.cradle = 'running';
  },
  cradleFailed: function () {
    document.getElementById('status').textContent = cradleWords.failed;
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

// The finger is the pointer that went down on the canvas: captured, its release reaches the
// canvas wherever it happens, and a pointer the page loses (cancelled, or the window losing
// focus mid-press) ends the touch as cancelled rather than leaving a tool in the hand.
(function () {
  var canvas = Module.canvas;
  var lost = function () {
    if (Module.cradleHost) Module.ccall('cradle_pointer_lost', null, ['number'], [Module.cradleHost]);
  };
  canvas.addEventListener('pointerdown', function (e) {
    try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* a pointer already gone */ }
  });
  window.addEventListener('pointercancel', lost);
  window.addEventListener('blur', lost);
})();

// A turn of the phone, a new window size or a new pixel ratio refits at once (and again once the page has laid
// itself out, as some browsers report the old size first).
(function () {
  var fit = function () {
    if (!Module.cradleHost) return;
    Module.ccall('cradle_fit', null, ['number'], [Module.cradleHost]);
    requestAnimationFrame(function () { Module.ccall('cradle_fit', null, ['number'], [Module.cradleHost]); });
  };
  window.addEventListener('orientationchange', fit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
  if (window.screen && screen.orientation) screen.orientation.addEventListener('change', fit);
  // A zoom or a move to another screen changes the pixel ratio, at times with no resize: the
  // canvas then gets as many pixels as the screen now shows.
  (function watchRatio() {
    var ratio = matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
    ratio.addEventListener('change', function () { fit(); watchRatio(); }, { once: true });
  })();
})();

// The browser's back button is the game's back key. One entry of the page's own lies on top
// of its history (a reload finds it there and adds none): going back from it sends the key, and
// the page puts its entry back at once, so a burst of presses faster than the game's frames
// never walks past it. Where the game hands the back to the host (the title, with the child
// lock off) the page goes back past both its entries and is left, as a phone's back leaves an
// app at its first screen. Should nothing lie behind the page, it stays.
function guardHistory() {
  history.pushState({ cradle: 1 }, '');
}
if (!(history.state && history.state.cradle)) guardHistory();
window.addEventListener('popstate', function (e) {
  if (e.state && e.state.cradle) return;  // forward onto the page's entry again
  guardHistory();
  if (Module.cradleHost) Module.ccall('cradle_back', null, ['number'], [Module.cradleHost]);
});
window.cradleBackAnswered = function (leave) {
  if (leave) history.go(-2);
};

// While the child lock is on, the game holds the screen full. Browsers allow full screen only
// from a touch, so the page asks on the next one, and, where the browser can, keeps Escape for
// the game so that it does not leave full screen.
var cradleFullScreenWanted = false;
window.cradleHoldFullScreen = function (hold) {
  cradleFullScreenWanted = hold;
  if (hold) return;
  if (navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
  if (document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(function () {});
};
function fillScreen() {
  var root = document.documentElement;
  if (!cradleFullScreenWanted || document.fullscreenElement || !root.requestFullscreen) return;
  root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
    if (navigator.keyboard && navigator.keyboard.lock) return navigator.keyboard.lock(['Escape']);
  }).catch(function () {});
}
['pointerup', 'touchend', 'keyup'].forEach(function (type) {
  document.addEventListener(type, fillScreen, true);
});

// The game is made upright: a phone is asked to stay so. Browsers hold the orientation only
// in full screen or from the home screen and refuse it elsewhere; a turned screen then shows
// the whole game, undistorted, in the middle of the scenery.
function holdPortrait() {
  var orientation = screen.orientation;
  if (orientation && orientation.lock) orientation.lock('portrait').catch(function () {});
}
holdPortrait();
document.addEventListener('fullscreenchange', holdPortrait);

