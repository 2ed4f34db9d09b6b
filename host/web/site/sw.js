// Keeps one build of the game so that it starts without a network, or on one that never
// answers, as fast as from disk. The build stamps BUILD below with each of its files' SHA-256
// and a version made from them (tools/web/stamp-build.mjs): a build's files live in a cache
// of their own, named by that version, so files of two builds never mix. Every file served
// from the cache is checked against its hash first; a damaged one is fetched again.
//
// A new build is fetched in the background while the old one plays, and waits; the page
// hands over to it at its next start, before it loads anything of the old build.
//
// A phone downloads its own language's pictures and home-screen manifest, not all sixteen.
//
// A first visit starts as soon as the title's files are kept: the other scenes' packages
// (marked "later") are kept as the page fetches them after the title shows, and once it has
// them all it asks for the rest of the build ("cradle-keep-all"), so the whole game is kept.
'use strict';

var BUILD = null;
var PREFIX = 'cradle-';
var CACHE = PREFIX + BUILD.version;
var SCOPE = new URL(self.registration.scope);

// The file a request asks for, by name within the build, or null when it is none of them.
// Query strings and fragments do not name another file.
function fileOf(url) {
  var u = new URL(url);
  if (u.origin !== SCOPE.origin || u.pathname.indexOf(SCOPE.pathname) !== 0) return null;
  var name = decodeURIComponent(u.pathname.slice(SCOPE.pathname.length)) || 'index.html';
  return Object.prototype.hasOwnProperty.call(BUILD.files, name) ? name : null;
}

// Where the build's file `name` is fetched and kept: the page itself at the scope's own
// address, as the browser asks for it.
function urlOf(name) {
  return name === 'index.html' ? SCOPE.href : new URL(name, SCOPE).href;
}

function hex(buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function (b) {
    return ('0' + b.toString(16)).slice(-2);
  }).join('');
}

// The response, if its body is the build's file `name`, as a fresh response; else null.
function checked(name, response) {
  if (!response || !response.ok) return Promise.resolve(null);
  return response.arrayBuffer().then(function (body) {
    return crypto.subtle.digest('SHA-256', body).then(function (digest) {
      if (hex(digest) !== BUILD.files[name].sha256) return null;
      // The body as it is, so only the type goes with it (not the network's encoding).
      return new Response(body, { status: 200, headers: {
        'Content-Type': response.headers.get('Content-Type') || 'application/octet-stream',
        'Content-Length': String(body.byteLength),
      } });
    });
  });
}

// The file from the network, checked. The browser's own HTTP cache is tried first (the page
// may just have loaded the file), then the server itself.
function fetchChecked(name, httpCache) {
  return fetch(urlOf(name), { cache: httpCache ? 'force-cache' : 'reload' })
    .then(function (r) { return checked(name, r); })
    .then(function (good) {
      if (good || !httpCache) return good;
      return fetchChecked(name, false);
    });
}

function store(cache, name, response) {
  return cache.put(urlOf(name), response.clone()).then(function () { return response; });
}

// Tells the pages how much of the build is in: { cradleInstall: [bytes, total] }.
function progress(done, total) {
  return self.clients.matchAll({ includeUncontrolled: true, type: 'window' }).then(function (list) {
    list.forEach(function (client) { client.postMessage({ cradleInstall: [done, total] }); });
  });
}

// The language of the page that keeps this copy (sw.js?lang=de): its pictures and manifest
// are kept with the build; other languages' are kept once a page of theirs asks for them.
var LANG = new URL(self.location).searchParams.get('lang') || 'en';
if (!/^[A-Za-z]{2,3}(-[A-Za-z0-9]{2,8})*$/.test(LANG)) LANG = 'en';

// A file that only pages of another language ask for (tools/web/stamp-build.mjs marks the
// language files).
function onDemand(name) {
  var own = ['cradle-' + LANG + '.js', 'cradle-' + LANG + '.data',
             'i18n/manifest.' + LANG + '.webmanifest'];
  return BUILD.files[name].language === true && own.indexOf(name) < 0;
}

self.addEventListener('install', function (event) {
  var names = Object.keys(BUILD.files).filter(function (name) {
    return !onDemand(name) && !BUILD.files[name].later;
  });
  var total = names.reduce(function (sum, n) { return sum + BUILD.files[n].size; }, 0);
  var done = 0;
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(names.map(function (name) {
      return fetchChecked(name, true).then(function (good) {
        if (!good) throw new Error(name + ' does not match this build');
        done += BUILD.files[name].size;
        progress(done, total);
        return store(cache, name, good);
      });
    }));
  }));
});

// Keeps every file of the build that is not kept yet (those of other languages aside), each
// checked; resolves once all are in.
function keepAll() {
  return caches.open(CACHE).then(function (cache) {
    var names = Object.keys(BUILD.files).filter(function (name) { return !onDemand(name); });
    return Promise.all(names.map(function (name) {
      return cache.match(urlOf(name)).then(function (hit) { return checked(name, hit); }).then(function (good) {
        if (good) return null;
        return fetchChecked(name, true).then(function (fresh) {
          if (!fresh) throw new Error(name + ' does not match this build');
          return store(cache, name, fresh);
        });
      });
    }));
  });
}

// The page asks a waiting build to take over at its start, and the running one to keep all.
self.addEventListener('message', function (event) {
  if (event.data === 'cradle-take-over') self.skipWaiting();
  if (event.data === 'cradle-keep-all') {
    var source = event.source;
    event.waitUntil(keepAll().then(function () {
      if (source) source.postMessage({ cradleKept: BUILD.version });
    }, function (e) { console.warn('not all of the build is kept:', e); }));
  }
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf(PREFIX) === 0 && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page carries the version of the build that served it, so that it can tell when
// another one has taken over while it loads (tools/web/stamp-build.mjs makes no such line).
function marked(name, response) {
  if (name !== 'index.html' || !response.ok) return response;
  return response.text().then(function (html) {
    var meta = '<meta name="cradle-version" content="' + BUILD.version + '">';
    return new Response(html.replace('<head>', '<head>\n' + meta), {
      status: 200, headers: { 'Content-Type': 'text/html; charset=utf-8' } });
  });
}

// From the cache, checked; a missing or damaged copy is fetched again and kept.
function serve(name) {
  return caches.open(CACHE).then(function (cache) {
    return cache.match(urlOf(name)).then(function (hit) { return checked(name, hit); }).then(function (good) {
      if (good) return good;
      return fetchChecked(name, false).then(function (fresh) {
        if (!fresh) return new Response('', { status: 502, statusText: name + ' does not match this build' });
        return store(cache, name, fresh);
      }, function () {
        return new Response('', { status: 503, statusText: 'offline and ' + name + ' is not kept' });
      });
    });
  });
}

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  if (event.request.url === new URL('cradle-build', SCOPE).href) {
    event.respondWith(new Response(JSON.stringify({ version: BUILD.version }),
      { headers: { 'Content-Type': 'application/json' } }));
    return;
  }
  var name = fileOf(event.request.url);
  if (name) event.respondWith(serve(name).then(function (r) { return marked(name, r); }));
  // Anything else is the network's business, and is not kept.
});
