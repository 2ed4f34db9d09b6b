// Starting the game: through the service worker's copy of one build when the browser has
// one, straight from the server when it has not; and when a start fails, a picture that says
// so with a button that clears the copy and tries again, never an endless "Loading".
'use strict';

(function () {
  var STALL_MS = 30000; // this long with no progress is a failed start
  var started = false;
  var watchdog = 0;
  var sw = 'serviceWorker' in navigator && location.protocol !== 'file:' ? navigator.serviceWorker : null;

  function failed(reason) {
    if (document.documentElement.dataset.cradle === 'running') return;
    clearTimeout(watchdog);
    document.documentElement.dataset.cradle = 'failed';
    document.getElementById('loading').classList.add('hidden');
    document.getElementById('failed-reason').textContent = reason;
    document.getElementById('failed').hidden = false;
    document.getElementById('retry').focus();
  }

  // Any sign of life restarts the wait.
  function alive() {
    clearTimeout(watchdog);
    watchdog = setTimeout(function () {
      failed(cradleWords.failed_slow);
    }, STALL_MS);
  }

  // Retrying forgets the kept copy and the service worker, so the next start fetches afresh.
  document.getElementById('retry').addEventListener('click', function () {
    var jobs = [];
    if (window.caches) {
      jobs.push(caches.keys().then(function (keys) {
        return Promise.all(keys.filter(function (k) { return k.indexOf('cradle-') === 0; })
          .map(function (k) { return caches.delete(k); }));
      }));
    }
    if (sw) {
      jobs.push(sw.getRegistrations().then(function (list) {
        return Promise.all(list.map(function (r) { return r.unregister(); }));
      }));
    }
    Promise.all(jobs).catch(function () {}).then(function () { location.reload(); });
  });

  var pageStatus = Module.setStatus;
  Module.setStatus = function (text) {
    alive();
    pageStatus(text);
  };
  var pageFirstFrame = Module.cradleFirstFrame;
  Module.cradleFirstFrame = function () {
    clearTimeout(watchdog);
    sessionStorage.removeItem('cradle-reloads');
    sessionStorage.removeItem('cradle-take-overs');
    pageFirstFrame();
    // Playing from the kept build: look for a newer one in the background, for next time.
    if (sw && sw.controller) {
      sw.getRegistration().then(function (reg) { return reg && reg.update(); }).catch(function () {});
    }
  };
  Module.cradleFailed = function () {
    failed(cradleWords.failed);
  };
  // A file that would not load, or a wasm that would not compile.
  Module.onAbort = function () {
    failed(cradleWords.failed_arrival);
  };
  Module.monitorRunDependencies = alive;
  // Before the first frame any uncaught error is a start that failed (a file that came as an
  // error page, say): say so now rather than after the wait.
  window.addEventListener('error', function () {
    if (started) failed(cradleWords.failed_arrival);
  });

  // Loads again, a couple of times at most, when the page and the build in charge differ.
  function reload() {
    var tries = Number(sessionStorage.getItem('cradle-reloads') || 0);
    if (tries >= 2) return failed(cradleWords.failed_versions);
    sessionStorage.setItem('cradle-reloads', String(tries + 1));
    location.reload();
  }

  // The build in charge must be the one that served this page, or its files would mix with
  // the page's: a newer one may take over while the old page was on its way.
  function start() {
    if (started) return;
    started = true;
    var mine = document.querySelector('meta[name=cradle-version]');
    if (!sw || !sw.controller || !mine) return load();
    fetch('cradle-build').then(function (r) { return r.json(); }).then(function (build) {
      if (build.version === mine.content) load();
      else reload();
    }, load);
  }

  // The language's pictures first, then the game: scripts added this way run in that order.
  function load() {
    alive();
    var language = window.cradleLanguage || 'en';
    (language === 'en' ? [] : ['cradle-' + language + '.js']).concat(['cradle.js'])
      .forEach(function (src) {
        var script = document.createElement('script');
        script.src = src;
        script.async = false;
        script.onerror = function () { failed(cradleWords.failed_arrival); };
        document.body.appendChild(script);
      });
  }

  // Starts with the newer build: once it is in charge (or after a few seconds in any case) the
  // page loads again, all of it from that build. A build that will not take over after two
  // tries leaves the kept one to play.
  function takeOvers() {
    return Number(sessionStorage.getItem('cradle-take-overs') || 0);
  }
  function takeOver(worker) {
    sessionStorage.setItem('cradle-take-overs', String(takeOvers() + 1));
    var again = function () { location.reload(); };
    sw.addEventListener('controllerchange', again);
    worker.addEventListener('statechange', function () {
      if (worker.state === 'activated') again();
    });
    setTimeout(again, 3000);
    worker.postMessage('cradle-take-over');
  }

  function showInstall(done, total) {
    alive();
    document.getElementById('progress').style.width = (100 * done / total) + '%';
    document.getElementById('status').textContent = cradleLoadingLine(done / total);
  }

  if (!sw) {
    start();
    return;
  }
  // Another build taking charge while this one loads would mix their files.
  sw.addEventListener('controllerchange', function () {
    if (started && document.documentElement.dataset.cradle !== 'running') reload();
  });
  sw.addEventListener('message', function (event) {
    if (event.data && event.data.cradleInstall) showInstall(event.data.cradleInstall[0], event.data.cradleInstall[1]);
  });
  if (sw.controller) {
    // A build is kept. A newer one that came in the background takes over now, before
    // anything of the old one has loaded; else the kept one starts at once.
    sw.getRegistration().then(function (reg) {
      if (reg && reg.waiting && takeOvers() < 2) {
        takeOver(reg.waiting);
      } else {
        start();
      }
    }, start);
    return;
  }
  // The first visit: the service worker fetches each file once, and the game loads from its
  // copy as soon as it takes charge. Without one (refused, or it failed), the server's files.
  alive();
  sw.addEventListener('controllerchange', start);
  sw.register('sw.js?lang=' + (window.cradleLanguage || 'en')).then(function (reg) {
    var worker = reg.installing || reg.waiting || reg.active;
    if (!worker) return start();
    worker.addEventListener('statechange', function () {
      if (worker.state === 'redundant') start();
    });
  }, function (e) {
    console.warn('no offline copy:', e);
    start();
  });
})();
