// Keeps the page's own files so that it starts and works with no network once it has been
// loaded. The cache is named after the build's version: the files of a new version replace the
// old ones, and the old cache is dropped once the new one is whole.
const version = '@VERSION@';
const cacheName = 'nuvask-' + version;
const files = ['./', 'index.html', 'installed.js', 'qtloader.js', 'nuvask.js', 'nuvask.wasm',
               'nuvask.svg', 'nuvask-192.png', 'nuvask-512.png', 'manifest.webmanifest'];

self.addEventListener('install', (event) => {
  // 'reload' passes the browser's HTTP cache by, so that the new version's files are stored.
  event.waitUntil(caches.open(cacheName)
                    .then((cache) => cache.addAll(files.map((file) => new Request(file, {cache: 'reload'}))))
                    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                    .then((names) => Promise.all(names.filter((name) => name.startsWith('nuvask-') && name !== cacheName)
                                                   .map((name) => caches.delete(name))))
                    .then(() => self.clients.claim()));
});

// The network first, so that a load with the server at hand takes whatever version it serves
// (all its files of one version); the stored copy when the network cannot be reached.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin)
    return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok && response.type === 'basic') {
      const copy = response.clone();
      caches.open(cacheName).then((cache) => cache.put(request, copy));
    }
    return response;
  }).catch(() => caches.match(request, {ignoreSearch: true}).then((stored) => {
    if (stored)
      return stored;
    return request.mode === 'navigate' ? caches.match('index.html') : Response.error();
  })));
});
