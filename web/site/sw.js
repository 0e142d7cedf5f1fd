// Keeps every file of the site on the first visit, so the trainer works without a network from
// then on. The list and the version are written in when the site is built; a new build keeps its
// files under a new name and drops the old ones.
const kVersion = "@VERSION@";
const kFiles = ["@FILES@"];
const kCache = `fraction-trainer-${kVersion}`;

self.addEventListener("install", (event) => {
    event.waitUntil(
        caches
            .open(kCache)
            .then((cache) => cache.addAll(kFiles.map((file) => new URL(file, self.registration.scope))))
            .then(() => self.skipWaiting()),
    );
});

self.addEventListener("activate", (event) => {
    event.waitUntil(
        caches
            .keys()
            .then((names) => Promise.all(names.filter((name) => name !== kCache).map((name) => caches.delete(name))))
            .then(() => self.clients.claim()),
    );
});

// The kept copy first: the site changes only with a new build, which brings a new worker.
self.addEventListener("fetch", (event) => {
    if (event.request.method !== "GET") {
        return;
    }
    event.respondWith(
        caches.open(kCache).then((cache) =>
            cache.match(event.request, { ignoreSearch: true }).then((kept) => kept || fetch(event.request)),
        ),
    );
});
