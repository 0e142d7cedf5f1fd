// The site's service worker keeps every file, so each page works offline after the first visit.
// At every load the page asks the server which version it has now, past every cache (a caching
// proxy answers the browser's own look at the worker from its copy), and registers the worker
// under that version's own address, which no cache has seen; when the newer version cannot be
// kept, the page says so.
// @ts-check
const kSite = new URL("../", import.meta.url);
// The worker names its caches so (sw.js).
const kCachePrefix = `fraction-trainer ${kSite.href} `;

// The site's address without its slash (/school/math), when the site lies in a folder.
const kSlashless = kSite.pathname === "/" ? null : kSite.href.slice(0, -1);

// That address, when the server lets the worker serve it as well: its Service-Worker-Allowed
// names a path the address lies in. (Asked without it, the browser refuses, with an error in the
// console at every load.)
/** @param {Response} response */
function SlashlessAllowed(response) {
    const allowed = response.headers.get("Service-Worker-Allowed");
    const within =
        kSlashless &&
        allowed &&
        new URL(kSlashless).pathname.startsWith(new URL(allowed, response.url).pathname);
    return within ? kSlashless : null;
}

// The version on the server now, read from its worker under an address asked for once (asked
// again after a pause when the server fails), and the slash-less address the server allows the
// worker; null when the server cannot be reached.
async function ServedVersion() {
    for (let attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0) {
            await new Promise((resolve) => setTimeout(resolve, 250 * attempt));
        }
        const check = new URL(
            `sw.js?check=${Date.now().toString(36)}${Math.random().toString(36).slice(2)}`,
            kSite,
        );
        try {
            const response = await fetch(check, { cache: "no-store", credentials: "same-origin" });
            const found = response.ok
                ? (await response.text()).match(/^const kVersion = "([0-9a-f]+)";$/m)
                : null;
            if (found) {
                return { version: found[1], slashless: SlashlessAllowed(response) };
            }
        } catch {
            // offline, or the connection cut: asked again
        }
    }
    return null;
}

async function KeptVersion() {
    const names = (await caches.keys()).filter((name) => name.startsWith(kCachePrefix));
    return names.length === 1 ? names[0].slice(kCachePrefix.length) : null;
}

// Why the site's files could not be kept, in the pupil's words: the browser keeps no site's files
// (its settings, a private window, or a page not served over https), the files came altered on
// the way, or the server did not send them all.
/** @typedef {"refused" | "insecure" | "altered" | "server"} TNotKeptCause */
/** @type {Record<TNotKeptCause, string>} */
const kWhy = {
    refused: "браузер не разрешает сайтам сохранять файлы (так он настроен, или окно приватное)",
    insecure: "сайт открыт по http://, а браузер сохраняет только сайты с https://",
    altered:
        "файлы сайта приходят изменёнными по пути (их меняет фильтр или прокси сети); попросите администратора сети пропускать этот сайт без изменений",
    server: "сервер не отдал все её файлы; программа попробует снова, когда её откроют в следующий раз",
};

/** @param {TNotKeptCause} cause */
function NotKeptLine(cause) {
    return `Программа не сохранена для работы без сети: ${kWhy[cause]}.`;
}

/** @param {string} latest @param {TNotKeptCause} cause */
async function NotKeptText(latest, cause) {
    const kept = await KeptVersion();
    if (kept && kept === latest) {
        // The version kept failed to be kept once more: it still is, nothing to say.
        return "";
    }
    return kept
        ? `Работает версия ${kept}; новую версию ${latest} получить не удалось: ${kWhy[cause]}.`
        : NotKeptLine(cause);
}

// A browser that keeps no site's files refuses the calls: Chromium as not supported, Firefox as
// insecure (a worker's script the server did not send is a TypeError); or, as a driver that
// blocks workers does, it answers a registration with none at all.
/** @param {unknown} error */
const Refused = (error) =>
    error instanceof DOMException && ["NotSupportedError", "SecurityError"].includes(error.name);

/** @param {ServiceWorker} worker */
function Settled(worker) {
    return new Promise((resolve) => {
        const look = () => worker.state !== "installing" && resolve(worker.state);
        worker.addEventListener("statechange", look);
        look();
    });
}

/**
 * @param {Promise<unknown>} painted
 * @param {(text: string) => void} onNote
 */
async function Keep(painted, onNote) {
    const container = navigator.serviceWorker;
    const served = ServedVersion();
    /** @type {TNotKeptCause} */
    let cause = "server";
    let failed = null;
    // The worker that failed says why, before its state says that it failed (WebKit may not say
    // the state to a page whose scripts a driver runs).
    container.addEventListener("message", (event) => {
        if (event.data?.trainer === "altered" || event.data?.trainer === "unreachable") {
            if (event.data.trainer === "altered") cause = "altered";
            failed = event.data.version;
            void NotKeptText(failed, cause).then((text) => text && onNote(text));
        }
    });
    container.startMessages();
    const server = await served;
    const latest = server?.version ?? null;
    const existing = await container.getRegistration(kSite.href);
    // A version kept whole and left waiting (see sw.js) is asked once more to take over.
    existing?.waiting?.postMessage({ trainer: "activate" });
    if (!latest && existing) {
        // Offline: nothing to learn, and the kept version serves.
        return;
    }
    const script = new URL(latest ? `sw.js?v=${latest}` : "sw.js", kSite);
    const newest = existing && (existing.installing ?? existing.waiting ?? existing.active);
    if (newest?.scriptURL === script.href) {
        if (server?.slashless) {
            await KeepSlashless(script, server.slashless);
        }
        return;
    }
    // A first visit keeps the files once its first task is painted, so that keeping them does not
    // delay it; a returning one has them and asks for the newer version at once.
    if (!existing) {
        await painted;
    }
    const slashless = server?.slashless ? KeepSlashless(script, server.slashless) : null;
    /** @type {RegistrationOptions} */
    const settings = { scope: kSite.pathname, updateViaCache: "none" };
    const registration = await container.register(script, settings).then(
        (made) => {
            if (!made) cause = "refused";
            return made;
        },
        (error) => {
            console.warn(`The site cannot be kept for offline use: ${error}`);
            if (Refused(error)) cause = "refused";
            return null;
        },
    );
    // A browser may answer the registration only once the install has ended (WebKit); one
    // that found no worker at the address fetched nothing.
    const worker =
        registration &&
        [registration.installing, registration.waiting, registration.active].find(
            (found) => found?.scriptURL === script.href,
        );
    const state = worker ? await Settled(worker) : "redundant";
    if (state === "installed") {
        worker?.postMessage({ trainer: "activate" });
    } else if (state === "redundant") {
        failed ??= latest ?? "";
        const text = await NotKeptText(failed, cause);
        if (text) {
            onNote(text);
        }
    }
    await slashless;
}

// A site in a folder (/school/math/) is opened by its address without the slash as well
// (/school/math), which lies outside the folder the worker serves: the worker is registered for
// that address too, where the server allows it (Service-Worker-Allowed), and then sends it to the
// folder offline as well (sw.js). A server that does not allow it changes nothing else: its own
// redirect serves that address online.
/**
 * @param {URL} script
 * @param {string} scope
 */
async function KeepSlashless(script, scope) {
    const container = navigator.serviceWorker;
    try {
        // The registration whose scope is the longest start of the address: maybe another's.
        const existing = await container.getRegistration(scope);
        if (existing?.scope !== scope) {
            /** @type {RegistrationOptions} */
            const settings = { scope, updateViaCache: "none" };
            await container.register(script, settings);
        }
    } catch (error) {
        console.info(`The address ${scope} opens the site only online: ${error}`);
    }
}

/**
 * @param {{ painted?: Promise<unknown>, onNote?: (text: string) => void }} options
 */
export function keepSiteOffline(options = {}) {
    const onNote = options.onNote ?? (() => {});
    const painted = options.painted ?? Promise.resolve();
    if (!("serviceWorker" in navigator)) {
        // No worker at all: a page not served over https, or a browser set to run none; said
        // under the page once it is shown.
        void painted.then(() => onNote(NotKeptLine(isSecureContext ? "refused" : "insecure")));
        return;
    }
    // A browser that refuses the calls (workers blocked, a page going away) leaves the pupil's
    // work none the worse for a copy not kept; where it keeps no site's files, the line says so.
    Keep(painted, onNote).catch((error) => {
        console.warn(`The site cannot be kept for offline use: ${error}`);
        if (Refused(error)) onNote(NotKeptLine("refused"));
    });
}

// The index page: opened from disk it says how to open the site (no worker there); served, it
// keeps the site and says under its list what could not be kept.
if (!document.documentElement.dataset.program) {
    if (location.protocol === "file:") {
        document.documentElement.dataset.state = "disk";
    } else {
        document.documentElement.dataset.state = "running";
        keepSiteOffline({
            onNote: (text) => {
                const note =
                    document.querySelector(".update-note") ??
                    document.querySelector("main")?.appendChild(document.createElement("p"));
                if (note) {
                    note.className = "update-note";
                    note.textContent = text;
                }
            },
        });
    }
}
