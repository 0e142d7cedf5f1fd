// The site's service worker keeps every file, so each page works offline after the first visit.
export function keepSiteOffline() {
    if ("serviceWorker" in navigator) {
        const worker = new URL("../sw.js", import.meta.url);
        // The worker's script past the HTTP cache at every check, whatever the server says of it.
        /** @type {RegistrationOptions} */
        const settings = { scope: new URL("../", import.meta.url).pathname, updateViaCache: "none" };
        const returning = Boolean(navigator.serviceWorker.controller);
        navigator.serviceWorker.register(worker, settings).then(
            // A returning visit asks for a new version at once, not only when the browser thinks
            // of it; offline the question simply goes unanswered.
            (registration) => returning && registration.update().catch(() => {}),
            (error) => console.warn(`The site cannot be kept for offline use: ${error}`),
        );
    }
}

if (!document.documentElement.dataset.program) {
    keepSiteOffline();
}
