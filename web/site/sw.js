// Keeps one whole version of the site, so the trainer works without a network after the first
// visit, and serves only files whose content it knows. The site's build writes in the version and
// every file's hash (seal-site). A new version is fetched past every cache, each file checked
// against its hash, and taken only whole; until then the old one stays. A kept file that fails its
// check (another page of the origin may write into this cache) is fetched again; when no sound
// copy can be had, the page is told so instead of being given an unknown file.
const kVersion = "@VERSION@";
const kFiles = { "@FILES@": "" };
const kAttempts = 4;
// A server that takes a request and never answers must not hold a version's install for good.
const kAnswerMs = 30000;
// How long a page's request waits for a newer version that is being kept, before the version it
// has is served.
const kNewerWaitMs = 10000;

// The site's folder, where the worker lies, and the scope of its own registration.
const kSite = new URL("./", self.location.href).href;
// A site in a folder (/school/math/) is also registered, where the server allows it
// (Service-Worker-Allowed), for its address without the slash (/school/math), which lies outside
// the folder: that registration sends this one address to the folder, offline as well, keeps
// nothing, and leaves every other address of its wider scope (/school/mathematics/, another
// program) to the network untouched.
const kSlashless = self.registration.scope !== kSite;
// Named by the site's folder as well: two copies of the trainer on one host keep a version each,
// and neither touches the other's, nor any cache another program of the host made.
const kPrefix = "fraction-trainer ";
const CacheName = (version = kVersion) => `${kPrefix}${kSite} ${version}`;
const OwnCache = (name) => name.startsWith(`${kPrefix}${kSite} `);
// Named by the version alone by the workers before this one: they kept the origin's one trainer.
const kEarlierCache = /^fraction-trainer-[0-9a-f]{16}$/;

// What the browser shows about the program (its manifest, its icons), not what the program runs:
// kept when it can be had, and never a reason to keep nothing.
const Spare = (address) => /(^|\/)manifest\.webmanifest$|^icons\//.test(address);

const IsPage = (address) =>
    address === "" || address.endsWith("/") || address.endsWith("index.html");

function Base64(buffer) {
    return btoa(String.fromCharCode(...new Uint8Array(buffer)));
}

async function Digest(buffer) {
    return `sha256-${Base64(await crypto.subtle.digest("SHA-256", buffer))}`;
}

async function Holds(response, integrity) {
    return (await Digest(await response.arrayBuffer())) === integrity;
}

class TUnsound extends Error {
    constructor(message, altered) {
        super(message);
        this.Altered = altered;
    }
}

const Pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// A file of a version from the server, past the browser's HTTP cache and every shared cache
// between ("reload" asks each of them for the server's own answer), checked against its hash.
// A server that fails now and then (a 503 under load, a cut answer) is asked again.
async function FetchSound(address, files = kFiles, attempts = kAttempts) {
    const url = new URL(address, kSite);
    let failure;
    for (let attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0) {
            await Pause(250 * attempt);
        }
        try {
            const response = await fetch(url, {
                cache: "reload",
                credentials: "same-origin",
                signal: TimeLimit(kAnswerMs),
            });
            if (response.ok) {
                const content = await response.arrayBuffer();
                if ((await Digest(content)) === files[address]) {
                    // A page's content is what counts, not how it came (a redirected response
                    // must not answer a page).
                    return new Response(content, { headers: response.headers });
                }
                failure = new TUnsound(`${url}: content other than the site's build made`, true);
            } else {
                failure = new TUnsound(`${url}: HTTP ${response.status}`, false);
            }
        } catch (error) {
            failure = new TUnsound(`${url}: ${error.message}`, false);
        }
    }
    throw failure;
}

// The pages of the scope hear why a version could not be kept; each says so under its window.
async function Tell(message) {
    for (const client of await self.clients.matchAll({
        includeUncontrolled: true,
        type: "window",
    })) {
        if (client.url.startsWith(kSite)) {
            client.postMessage({ trainer: message, version: kVersion });
        }
    }
}

async function KeepVersion() {
    const name = CacheName();
    // A worker of the same version (the same files, its address other) may be serving
    // from this cache: it is filled, never taken away then.
    const existed = await caches.has(name);
    const cache = await caches.open(name);
    try {
        for (const address of Object.keys(kFiles)) {
            try {
                await cache.put(new URL(address, kSite), await FetchSound(address));
            } catch (error) {
                if (!Spare(address)) {
                    throw error;
                }
                console.warn(`Not kept, and not needed to run: ${error.message}`);
            }
        }
    } catch (error) {
        // Half deployed, altered on the way, or the network gone: the version that works
        // stays, and the next visit tries again.
        if (!existed) {
            await caches.delete(name);
        }
        await Tell(error.Altered ? "altered" : "unreachable");
        throw error;
    }
    await self.skipWaiting();
}

self.addEventListener("install", (event) => {
    event.waitUntil(kSlashless ? self.skipWaiting() : KeepVersion());
});

// Every other version this worker's scope kept; nothing of another scope or another program.
async function DropOtherVersions() {
    const names = await caches.keys();
    const others = names.filter(
        (name) => (OwnCache(name) && name !== CacheName()) || kEarlierCache.test(name),
    );
    await Promise.all(others.map((name) => caches.delete(name)));
}

self.addEventListener("activate", (event) => {
    if (!kSlashless) {
        event.waitUntil(DropOtherVersions().then(() => self.clients.claim()));
    }
});

// A signal that gives up after so many milliseconds: AbortSignal.timeout written out, for the
// browsers that lack it (Safari before 16, on a school's older tablets).
function TimeLimit(milliseconds) {
    const controller = new AbortController();
    setTimeout(() => controller.abort(), milliseconds);
    return controller.signal;
}

// Chromium may leave a worker that skipped waiting parked in waiting, when the worker it replaces
// was busy at that moment (a page's requests in flight). Whoever sees it waiting (a page of the
// scope at its load, the active worker at a visit) asks it again.
self.addEventListener("message", (event) => {
    const message = /** @type {ExtendableMessageEvent} */ (event);
    if (message.data?.trainer === "activate") {
        message.waitUntil(self.skipWaiting());
    }
});

function WakeWaiting() {
    const waiting = self.registration.waiting;
    if (waiting && waiting.scriptURL !== self.location.href) {
        waiting.postMessage({ trainer: "activate" });
    }
}

const kUnsoundPage = `<!doctype html>
<html lang="ru"><meta charset="utf-8"><title>@CAPTION@</title>
<p>Программа не запустилась: не удалось получить её исправную копию. Проверьте связь с сервером и обновите страницу.</p>
</html>`;

function Unsound(request) {
    if (request.mode === "navigate") {
        return new Response(kUnsoundPage, {
            status: 503,
            headers: { "Content-Type": "text/html; charset=utf-8" },
        });
    }
    return Response.error();
}

// A worker that has been replaced may still answer a request in flight.
const IsActive = () => self.registration.active?.scriptURL === self.location.href;

// The cache of a newer worker of this scope that is installed and waiting, or, with `wait`, of
// one being installed once it is (bounded): a page asked for meanwhile is the newer version's.
// Null when there is none, or it failed.
async function NewerCache(wait) {
    const newer = self.registration.installing ?? self.registration.waiting;
    if (!newer || newer.scriptURL === self.location.href) {
        return null;
    }
    if (newer.state === "installing" && wait) {
        const settled = new Promise((resolve) => {
            const look = () => newer.state !== "installing" && resolve();
            newer.addEventListener("statechange", look);
            look();
        });
        await Promise.race([settled, Pause(kNewerWaitMs)]);
    }
    if (
        newer.state !== "installed" &&
        newer.state !== "activating" &&
        newer.state !== "activated"
    ) {
        return null;
    }
    const names = (await caches.keys()).filter((name) => OwnCache(name) && name !== CacheName());
    return names.length === 1 ? names[0] : null;
}

// The version the server has, when a look at every visit found it newer than this worker's: its
// name and its files' hashes, read from its worker under an address no cache has seen.
let served = null;

async function LookForNewer() {
    try {
        const check = new URL(
            `sw.js?check=${Date.now().toString(36)}${Math.random().toString(36).slice(2)}`,
            kSite,
        );
        const response = await fetch(check, { cache: "no-store", credentials: "same-origin" });
        const worker = response.ok ? await response.text() : "";
        const version = worker.match(/^const kVersion = "([0-9a-f]+)";$/m)?.[1];
        const files = worker.match(/^const kFiles = (.*);$/m)?.[1];
        served =
            version && files && version !== kVersion ? { version, files: JSON.parse(files) } : null;
    } catch {
        // Offline: the kept version serves.
    }
}

// The files a page runs, named by their content.
const RunsFile = (address) => /\.[0-9a-f]{12}\.(js|wasm)$/.test(address);

// Whether the server has the file now; only its answer's status is read.
async function ServerHas(address) {
    const response = await fetch(new URL(address, kSite), {
        cache: "reload",
        credentials: "same-origin",
        signal: TimeLimit(kAnswerMs),
    });
    await response.body?.cancel();
    return response.ok;
}

// A page asked for while a newer version is known: from the newer version's kept copy when that
// is whole, or else from the server, checked against the newer version's hashes, when the server
// has every file that page runs (a half-deployed site's new pages have not: the version kept
// serves then); else, once a newer worker being installed has kept its version. So the load after
// a deploy runs the new version, however soon it comes. Null when none of these can be had.
async function NewerPage(address) {
    const url = new URL(address, kSite);
    const kept = await NewerCache(false);
    const page = kept && (await caches.match(url, { cacheName: kept }));
    if (page) {
        return page;
    }
    if (served && address in served.files) {
        const { files } = served;
        const runs = Object.keys(files).filter((file) => RunsFile(file) && !(file in kFiles));
        try {
            if ((await Promise.all(runs.map(ServerHas))).every(Boolean)) {
                return await FetchSound(address, files, 1);
            }
        } catch {
            // The server cannot be had: what is kept serves.
        }
        return null;
    }
    const installed = await NewerCache(true);
    return (installed && (await caches.match(url, { cacheName: installed }))) ?? null;
}

async function Serve(request, address) {
    const url = new URL(address, kSite);
    if (IsPage(address) && request.mode === "navigate") {
        const page = await NewerPage(address);
        if (page) {
            return page;
        }
    }
    const kept = await caches.match(url, { cacheName: CacheName() });
    if (kept && (await Holds(kept.clone(), kFiles[address]))) {
        return kept;
    }
    try {
        const fresh = await FetchSound(address);
        // Put back only into this version's own cache while it is kept: a version that has
        // been replaced must not make its cache anew beside the new one's.
        if (IsActive() && (await caches.has(CacheName()))) {
            await (await caches.open(CacheName())).put(url, fresh.clone());
        }
        return fresh;
    } catch {
        if (Spare(address)) {
            return fetch(request);
        }
        return Unsound(request);
    }
}

// The slash-less registration's only answer: the site's address without its slash is sent to the
// folder, with its query, as the server would send it.
/** @param {FetchEvent} event */
function AnswerSlashless(event) {
    const request = event.request;
    const url = new URL(request.url);
    const query = url.search;
    url.search = "";
    url.hash = "";
    if (request.method === "GET" && request.mode === "navigate" && `${url.href}/` === kSite) {
        event.respondWith(Response.redirect(`${kSite}${query}`, 301));
    }
}

self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (kSlashless) {
        AnswerSlashless(event);
        return;
    }
    if (request.method !== "GET" || !request.url.startsWith(kSite)) {
        return;
    }
    const url = new URL(request.url);
    url.search = "";
    url.hash = "";
    const address = url.href.slice(kSite.length);
    if (request.mode === "navigate") {
        WakeWaiting();
    }
    if (address in kFiles) {
        event.respondWith(Serve(request, address));
        if (request.mode === "navigate") {
            // Every visit asks the server for its version, for the next page asked for.
            event.waitUntil(LookForNewer());
        }
    } else if (request.mode === "navigate" && `${address}/` in kFiles) {
        // A program's address typed without its slash: the page's own files are named from the
        // folder, so the browser is sent there, offline as well.
        event.respondWith(Response.redirect(`${url.href}/`, 301));
    }
});
