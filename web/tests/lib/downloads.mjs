// A file a page saves (a download), as each engine saves it: playwright's download in Chromium;
// in Firefox ESR and WebKitGTK the file the browser itself wrote into the folder it saves
// downloads into unasked (LaunchBrowser's `downloads`), taken once the browser has finished it.
import { readdirSync, renameSync, statSync } from "node:fs";
import path from "node:path";

import { kEngine } from "./engines.mjs";

const kWaitMs = 15000;
// A download still being written: Firefox's ".part", WebKit's ".wkdownload" or ".download".
const kUnfinished = /\.(part|wkdownload|download)$/;

// Clicks (`click`, the user's click that saves) and moves the file saved into `folder` under the
// name the page gave it; returns its path there.
export async function SaveDownload(browser, page, click, folder) {
    if (kEngine === "chromium") {
        const [download] = await Promise.all([
            page.waitForEvent("download", { timeout: kWaitMs }),
            click(),
        ]);
        const file = path.join(folder, download.suggestedFilename());
        await download.saveAs(file);
        return file;
    }
    const downloads = browser.Downloads;
    const before = new Set(readdirSync(downloads));
    await click();
    const until = Date.now() + kWaitMs;
    for (;;) {
        const fresh = readdirSync(downloads).filter((name) => !before.has(name));
        const whole = fresh.filter((name) => !kUnfinished.test(name));
        if (
            whole.length === 1 &&
            whole.length === fresh.length &&
            statSync(path.join(downloads, whole[0])).size > 0
        ) {
            const file = path.join(folder, whole[0]);
            renameSync(path.join(downloads, whole[0]), file);
            return file;
        }
        if (Date.now() > until) {
            throw new Error(
                `${kEngine}: waited ${kWaitMs} ms for one download in ${downloads}; new there: ${fresh.join(", ") || "nothing"}`,
            );
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}
