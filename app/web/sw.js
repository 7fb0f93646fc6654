// Keeps this build's page, module and content for starts without a network. Each build has
// a cache of its own, filled whole before it serves; the one before goes once no page of it
// is open, so a page never meets files of two builds. scripts/web.sh fills in the names.
const CACHE = 'verotile-@BUILD@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  // The hashed names are in the browser's cache from the visit that installs this; the others
  // are asked about again.
  const requests = FILES.map((name) => new Request(name, { cache: /\.[0-9a-f]{12}\./.test(name) ? 'default' : 'no-cache' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('verotile-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});
