// The page's service worker (written into the page by platform/web/webpage.py, which fills in this
// version and its files). It keeps every file the start needs, so that a second visit starts from
// here and the game starts and plays without a network after one visit:
// - the page itself (index.html) comes from the network when there is one, so a new version is
//   seen at once; the copy kept here serves when there is none;
// - every other file has the hash of its bytes in its name and never changes: it is served from
//   here, or fetched once and kept (the CJK languages' fonts, fetched when chosen).
// A new version installs beside the old one and takes over when it has all its files; the old
// one's files then go. A page never mixes versions: each index.html names only its own files.
"use strict";

const VERSION = "__VERSION__";
const START = __START__;
const CACHE = "mirrun-" + VERSION;
const HASHED = /\.[0-9a-f]{12}\.[a-z0-9]+$/;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      // The page is asked of the server again; the versioned files come from the browser's cache
      // when the page has just fetched them.
      .then((cache) => cache.addAll(START.map((url) => (url === "./" ? new Request(url, { cache: "no-cache" }) : url))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("mirrun-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

function page(request) {
  return fetch(request)
    .then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put("./", copy));
      }
      return response;
    })
    .catch(() => caches.match("./", { cacheName: CACHE }).then((kept) => kept || Response.error()));
}

function versioned(request) {
  return caches.match(request).then((kept) => kept || fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(request, copy));
    }
    return response;
  }));
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  const path = url.pathname;
  if (request.mode === "navigate" || path === scope.pathname || path === scope.pathname + "index.html") {
    event.respondWith(page(request));
  } else if (HASHED.test(path)) {
    event.respondWith(versioned(request));
  }
});
