// The scenes' pictures and sounds after the title's: the game asks for each scene's package
// (scene-<name>.data, written by emscripten's file packager with its loader scene-<name>.js)
// in the order a child plays, and the page fetches them in that order in the background once
// the title shows, two at a time (one's round trips overlap the other's bytes), so that they
// never hold up its first frame. A package is fetched here,
// then its loader writes the files from that copy into the game's file system, and the game
// hears that the scene is in. Once every scene is in, the service worker is asked to keep
// the rest of the build as well: from then on the whole game plays offline.
'use strict';

(function () {
  var RETRY_MS = [1000, 2000, 5000, 10000, 30000]; // a failed fetch is tried again, slower each time
  var AT_ONCE = 2;
  var queue = [];
  var busy = 0;
  var shown = false;
  var fetched = {}; // package name -> its bytes, until its loader takes them
  var html = document.documentElement;

  // Each package's loader asks first for a copy already in hand.
  var pageGet = Module.getPreloadedPackage;
  Module.getPreloadedPackage = function (name, size) {
    if (Object.prototype.hasOwnProperty.call(fetched, name)) {
      var bytes = fetched[name];
      delete fetched[name];
      return bytes;
    }
    return pageGet ? pageGet(name, size) : null;
  };

  Module.cradleFetchScene = function (scene) {
    queue.push(scene);
    html.dataset.cradleScenes = 'fetching';
    next();
  };

  var pageFirstFrame = Module.cradleFirstFrame;
  Module.cradleFirstFrame = function () {
    if (pageFirstFrame) pageFirstFrame();
    shown = true;
    next();
  };

  function next() {
    if (!shown) return;
    while (busy < AT_ONCE && queue.length) {
      busy += 1;
      fetchScene(queue.shift(), 0);
    }
    if (!busy) keepAll();
  }

  function script(src) {
    return new Promise(function (resolve, reject) {
      var tag = document.createElement('script');
      tag.src = src;
      tag.onload = resolve;
      tag.onerror = function () { reject(new Error(src + ' did not load')); };
      document.body.appendChild(tag);
    });
  }

  function fetchScene(scene, tries) {
    var data = 'scene-' + scene + '.data';
    var loader = 'scene-' + scene + '.js';
    var got = function (name) {
      return fetch(name).then(function (response) {
        if (!response.ok) throw new Error(name + ': ' + response.status);
        return response.arrayBuffer();
      });
    };
    // The loader is fetched beside the data (and kept), so that its script tag loads at once.
    Promise.all([got(data), got(loader)]).then(function (both) {
      fetched[data] = both[0];
      return script(loader); // runs at once: the game is running
    }).then(function () {
      Module.ccall('cradle_scene_arrived', null, ['number', 'string'], [Module.cradleHost, scene]);
      html.dataset.cradleArrived = ((html.dataset.cradleArrived || '') + ' ' + scene).trim();
      busy -= 1;
      next();
    }, function (e) {
      delete fetched[data];
      console.warn('scene ' + scene + ': ' + e.message + '; trying again');
      setTimeout(function () { fetchScene(scene, tries + 1); },
        RETRY_MS[Math.min(tries, RETRY_MS.length - 1)]);
    });
  }

  // Every scene is in: the service worker (when there is one) keeps what is left of the build.
  function keepAll() {
    if (html.dataset.cradleScenes === 'in' || html.dataset.cradleScenes === 'keeping') return;
    var sw = 'serviceWorker' in navigator ? navigator.serviceWorker : null;
    if (!sw || !sw.controller) {
      html.dataset.cradleScenes = 'in';
      return;
    }
    html.dataset.cradleScenes = 'keeping';
    sw.addEventListener('message', function (event) {
      if (event.data && event.data.cradleKept) html.dataset.cradleScenes = 'kept';
    });
    sw.controller.postMessage('cradle-keep-all');
  }
})();
