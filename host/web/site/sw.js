// Keeps a copy of the game so that it starts without a network: every file is fetched
// fresh when the network answers and taken from the copy when it does not. The page names
// its language (sw.js?lang=de): that language's pictures and manifest are kept too.
'use strict';

var CACHE = 'cradle';
var LANG = new URL(self.location).searchParams.get('lang') || 'en';
if (!/^[A-Za-z]{2,3}(-[A-Za-z0-9]{2,8})*$/.test(LANG)) LANG = 'en';
var FILES = ['./', 'index.html', 'page.css', 'page.js', 'cradle.js', 'cradle.wasm', 'cradle.data',
             'manifest.webmanifest', 'icon.png', 'i18n/words.js',
             'i18n/manifest.' + LANG + '.webmanifest']
  .concat(LANG === 'en' ? [] : ['cradle-' + LANG + '.js', 'cradle-' + LANG + '.data']);

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); }));
  self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    fetch(event.request).then(function (response) {
      if (response.ok) {
        var copy = response.clone();
        caches.open(CACHE).then(function (cache) { cache.put(event.request, copy); });
      }
      return response;
    }).catch(function () {
      return caches.match(event.request, { ignoreSearch: true });
    }));
});
