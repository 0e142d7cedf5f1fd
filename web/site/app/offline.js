// The site's service worker keeps every file, so each page works offline after the first visit.
export function keepSiteOffline() {
    if ("serviceWorker" in navigator) {
        const worker = new URL("../sw.js", import.meta.url);
        navigator.serviceWorker.register(worker, { scope: new URL("../", import.meta.url).pathname }).catch((error) => {
            console.warn(`The site cannot be kept for offline use: ${error}`);
        });
    }
}

if (!document.documentElement.dataset.program) {
    keepSiteOffline();
}
