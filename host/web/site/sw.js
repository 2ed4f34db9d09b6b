// Keeps a copy of the game so that it starts without a network: every file is fetched
// fresh when the network answers and taken from the copy when it does not.
'use strict';

var CACHE = 'cradle';
var FILES = ['./', 'index.html', 'page.css', 'page.js', 'cradle.js', 'cradle.wasm', 'cradle.data',
             'manifest.webmanifest', 'icon.png'];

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
