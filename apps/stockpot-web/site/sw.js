// The game's service worker: it keeps the site's files so that the game starts and plays
// offline (the shell then plays as it does without a server). The build writes the site's
// version below; a new version is a new worker, which fetches every file anew and is taken at
// the next start, when the old files are dropped. The game server's exchanges are never kept.
"use strict";
const VERSION = "@STOCKPOT_SITE_VERSION@";
const CACHE = "stockpot-" + VERSION;
const FILES = ["./", "index.html", "page.js", "stockpot.js", "stockpot.wasm", "stockpot.data",
               "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("stockpot-") && n !== CACHE)
                                        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The server's exchanges (its API, the pay page, its health) go to the network only.
const isExchange = (url) =>
  url.pathname.includes("/api/") || url.pathname.endsWith("/pay") || url.pathname.endsWith("/healthz");

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin || isExchange(url)) {
    return;
  }
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => {
        if (hit) {
          return hit;
        }
        if (request.mode === "navigate") {
          return cache.match("index.html").then((page) => page || fetch(request));
        }
        return fetch(request);
      })));
});
