// Keeps one whole version of the site, so the trainer works without a network after the first
// visit, and serves only files whose content it knows. The site's build writes in the version and
// every file's hash (seal-site). A new version is fetched past every cache, each file checked
// against its hash, and taken only whole; until then the old one stays. A kept file that fails its
// check (another page of the origin may write into this cache) is fetched again; when no sound
// copy can be had, the page is told so instead of being given an unknown file.
const kVersion = "@VERSION@";
const kFiles = { "@FILES@": "" };
const kCache = `fraction-trainer-${kVersion}`;
const kAttempts = 3;

const Scope = () => self.registration.scope;

function Base64(buffer) {
    return btoa(String.fromCharCode(...new Uint8Array(buffer)));
}

async function Holds(response, integrity) {
    const digest = await crypto.subtle.digest("SHA-256", await response.arrayBuffer());
    return `sha256-${Base64(digest)}` === integrity;
}

// A file of this version from the server, past the browser's HTTP cache ("reload" also asks any
// cache between to revalidate), checked by the browser against its hash.
async function FetchSound(address) {
    const url = new URL(address, Scope());
    let failure;
    for (let attempt = 0; attempt < kAttempts; ++attempt) {
        try {
            const response = await fetch(url, { cache: "reload", integrity: kFiles[address], credentials: "same-origin" });
            if (response.ok) {
                // A page must not be answered with a redirected response; its content is what counts.
                return response.redirected ? new Response(await response.blob(), { headers: response.headers }) : response;
            }
            failure = new Error(`${url}: HTTP ${response.status}`);
        } catch (error) {
            failure = new Error(`${url}: ${error.message}`);
        }
    }
    throw failure;
}

self.addEventListener("install", (event) => {
    event.waitUntil(
        (async () => {
            const cache = await caches.open(kCache);
            try {
                for (const address of Object.keys(kFiles)) {
                    await cache.put(new URL(address, Scope()), await FetchSound(address));
                }
            } catch (error) {
                // Half deployed, or the network gone: the version that works stays, and the next
                // visit tries again.
                await caches.delete(kCache);
                throw error;
            }
            await self.skipWaiting();
        })(),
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

const kUnsoundPage = `<!doctype html>
<html lang="ru"><meta charset="utf-8"><title>@CAPTION@</title>
<p>Программа не загрузилась: не удалось получить её исправную копию. Проверьте связь с сервером и обновите страницу.</p>
</html>`;

function Unsound(request) {
    if (request.mode === "navigate") {
        return new Response(kUnsoundPage, { status: 503, headers: { "Content-Type": "text/html; charset=utf-8" } });
    }
    return Response.error();
}

async function Serve(request, address) {
    const url = new URL(address, Scope());
    const kept = await caches.match(url, { cacheName: kCache });
    if (kept && (await Holds(kept.clone(), kFiles[address]))) {
        return kept;
    }
    try {
        const fresh = await FetchSound(address);
        await (await caches.open(kCache)).put(url, fresh.clone());
        return fresh;
    } catch {
        return Unsound(request);
    }
}

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || !request.url.startsWith(Scope())) {
        return;
    }
    const url = new URL(request.url);
    url.search = "";
    url.hash = "";
    const address = url.href.slice(Scope().length);
    if (address in kFiles) {
        event.respondWith(Serve(request, address));
    } else if (request.mode === "navigate" && `${address}/` in kFiles) {
        // A program's address typed without its slash: the page's own files are named from the
        // folder, so the browser is sent there, offline as well.
        event.respondWith(Response.redirect(`${url.href}/`, 301));
    }
});
