// The browser a suite runs in, named by TRAINER_ENGINE: chromium (the default; playwright-core's
// own context), firefox or webkit (lib/engine-page.mjs gives their pages playwright's names for
// the operations the suites use). The options are playwright's for a context, and
// `manyScreenshots` for a suite that takes many pictures of one page (WebKitGTK's alone heeds it),
// and `downloads`, the folder where the browser saves downloads unasked (lib/downloads.mjs).
import { LaunchChromium } from "./chromium.mjs";
import { LaunchFirefox } from "./firefox.mjs";
import { LaunchWebKit } from "./webkit.mjs";

export const kEngine = process.env.TRAINER_ENGINE ?? "chromium";

const kLaunchers = { chromium: LaunchChromium, firefox: LaunchFirefox, webkit: LaunchWebKit };

export async function LaunchBrowser(options = {}) {
    const launch = kLaunchers[kEngine];
    if (!launch) {
        throw new Error(`TRAINER_ENGINE is ${kEngine}: chromium, firefox or webkit`);
    }
    const context = { ...options };
    if (kEngine !== "webkit") delete context.manyScreenshots;
    // Playwright's downloads are its own events; the folder is the other engines'.
    if (kEngine === "chromium" && context.downloads) {
        delete context.downloads;
        context.acceptDownloads = true;
    }
    const browser = await launch(context);
    browser.Engine ??= kEngine;
    browser.Downloads ??= options.downloads;
    return browser;
}
