// The web app's service worker: keeps every file of the page so the game plays offline, and
// takes the next build when one is served. The build writes this file with its own version and
// file list, so a new build is a changed worker, which the browser installs beside the old one.
const VERSION = '@PEBBLIX_WEB_VERSION@';
const FILES = [@PEBBLIX_WEB_FILES@];
const CACHE = 'pebblix-' + VERSION;

// The whole page is kept before this worker takes over: half a game offline is no game. Each
// file is checked with the server ('no-cache'), so no older copy from the browser's cache is
// kept for this build.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
                      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
                      .then(() => self.skipWaiting()));
});

// Earlier builds' files go once this build's are in place; a page still open on an earlier
// build has read everything it needs at its start.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((name) => name.startsWith('pebblix-') && name !== CACHE)
                                                       .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

// The kept files first, the network for anything else. A level in the address
// (pebblix.html?level=7) is the same page.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
                        .then((cache) => cache.match(event.request, { ignoreSearch: true }))
                        .then((kept) => kept || fetch(event.request)));
});
