// SPDX-License-Identifier: MIT
// The game's service worker: keeps one build's files as one set, so the game starts without a
// network, and never serves a mix of two builds. A new build's worker fetches its whole set while
// the old one goes on serving; the page offers a reload, and the new set is used once the player
// takes it (or every page of the game is closed).
var BUILD = "@CHROMALIFT_BUILD@";
var FILES = [@CHROMALIFT_FILES@];
var CACHE = "chromalift-" + BUILD;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Checked with the server, so no file of an older build comes out of the HTTP cache, yet
    // what the page has just downloaded is not downloaded again.
    return cache.addAll(FILES.map(function (name) {
      return new Request(name, { cache: "no-cache" });
    }));
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf("chromalift-") === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }));
});

self.addEventListener("message", function (event) {
  if (event.data === "take-over") self.skipWaiting();
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET") return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  var scope = new URL(self.registration.scope);
  var name = url.pathname.substring(scope.pathname.length);
  if (request.mode === "navigate" || name === "") name = "index.html";
  if (FILES.indexOf(name) < 0) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (kept) {
      return kept || fetch(request);
    });
  }));
});
