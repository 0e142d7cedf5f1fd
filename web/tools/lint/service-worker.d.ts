// A service worker's own globals, which TypeScript's webworker library gives no worker: the
// worker's registration, its clients, skipWaiting and the events of its life, so that sw.js,
// a plain script, is type-checked as the worker it is (scripts/lint).
interface WorkerGlobalScope {
    readonly registration: ServiceWorkerRegistration;
    readonly clients: Clients;
    skipWaiting(): Promise<void>;
}

interface WorkerGlobalScopeEventMap {
    install: ExtendableEvent;
    activate: ExtendableEvent;
    fetch: FetchEvent;
}

// Debian 12's TypeScript (4.8) left AbortController's abort out of its library, though every
// browser has it.
interface AbortController {
    abort(reason?: unknown): void;
}
