// Keeps the page's files, so that the page loads and calculates with the network gone. The cache
// holds only the page's own files; it answers from the cache first and stores nothing else.
'use strict';
const CACHE = 'tallymere-@TALLYMERE_WEB_VERSION@';
// What the window needs to start, each with the SHA-256 of this build's file.
const FILES = [
  @TALLYMERE_WEB_FILES@
];
// Kept once asked for through this worker: the icons, the rarer characters.
const LATER = [@TALLYMERE_WEB_LATER@];

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

// The page has just loaded these files: the browser's own cache has them, and the copy kept is
// taken from there unless it is not this build's (an older page's), which is fetched anew.
async function keep(cache, [name, digest]) {
  for (const mode of ['force-cache', 'reload']) {
    const response = await fetch(name, {cache: mode});
    if (!response.ok) throw new Error(`${name}: ${response.status}`);
    const body = await response.clone().arrayBuffer();
    if (hex(await crypto.subtle.digest('SHA-256', body)) !== digest) continue;
    // The page is both the folder and its index.html (the installed page's start).
    if (name === './') await cache.put('index.html', response.clone());
    return cache.put(name, response);
  }
  throw new Error(`${name} is not the file of this build`);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all(FILES.map((file) => keep(cache, file))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  const name = url.pathname.slice(new URL(self.registration.scope).pathname.length);
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, {ignoreSearch: true}).then((hit) => hit || fetch(event.request).then((response) => {
      if (response.ok && LATER.includes(name)) cache.put(name, response.clone());
      return response;
    }))));
});
