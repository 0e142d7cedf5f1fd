// Debian's Firefox ESR, headless, driven by puppeteer-core over WebDriver BiDi from the tests' own
// node_modules. A fresh profile in a temp folder each time, with every connection of its own
// (updates, telemetry, safe browsing, suggestions...) turned off: the tests reach 127.0.0.1 only.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

import { require } from "./chromium.mjs";
import { EndWords, TDeathWatch, TStderrTail } from "./crash-words.mjs";
import { TBrowserFault, TEnginePage, TellCannot } from "./engine-page.mjs";
import { BrowserEnvironment, kBrowserLanguage } from "./locale.mjs";

const puppeteer = require("puppeteer-core");

const kFirefox = process.env.TRAINER_FIREFOX ?? "/usr/bin/firefox-esr";

// Beside puppeteer's own preferences for automation, which already stop most background work.
const kQuietPreferences = {
    "app.update.enabled": false,
    "app.normandy.enabled": false,
    "browser.safebrowsing.malware.enabled": false,
    "browser.safebrowsing.phishing.enabled": false,
    "browser.search.update": false,
    "browser.urlbar.suggest.searches": false,
    "datareporting.policy.dataSubmissionEnabled": false,
    "extensions.update.enabled": false,
    "network.captive-portal-service.enabled": false,
    "network.connectivity-service.enabled": false,
    "network.dns.disablePrefetch": true,
    "network.prefetch-next": false,
    "toolkit.telemetry.enabled": false,
    // Whatever is left goes to a proxy on 127.0.0.1 where nothing listens; the site's own
    // server, on 127.0.0.1, is reached directly.
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.http_port": 9,
    "network.proxy.ssl": "127.0.0.1",
    "network.proxy.ssl_port": 9,
    "network.proxy.share_proxy_settings": true,
    "network.proxy.allow_hijacking_localhost": false,
    // The tests' language, whatever the caller's.
    "intl.accept_languages": `${kBrowserLanguage}, ${kBrowserLanguage.split("-")[0]}`,
    "intl.locale.requested": kBrowserLanguage,
};

// A page's size is set through WebDriver BiDi's emulation commands, which older releases of
// Firefox ESR lack (140 has no emulation.setScreenOrientationOverride; 153 has it). Said as what is
// missing and where it comes from, not as the protocol's error.
async function SetViewport(browser, page, viewport) {
    try {
        await page.setViewport(viewport);
    } catch (error) {
        // Puppeteer says: "Protocol error (emulation.setScreenOrientationOverride): unknown command"
        const unknown = /\(([\w.]+)\): unknown command/.exec(error.message);
        if (!unknown) throw error;
        const version = (await browser.version()).replace(/^firefox\//, "");
        throw new TBrowserFault(
            `${kFirefox} is Firefox ${version}, which lacks WebDriver BiDi's ${unknown[1]} (the tests set a page's size with it): ` +
                "install Firefox ESR 153 or later from your release's security suite (add bookworm-security or trixie-security to apt's sources, then apt-get update and apt-get install firefox-esr)",
        );
    }
}

// Every operation's failure goes through the browser's death watch (Guarded), so that a browser
// that died is told in the kernel's and its own words, not as a lost connection.
class TFirefoxPage extends TEnginePage {
    constructor(page, watch) {
        super("firefox");
        this.Puppeteer = page;
        this.Watch = watch;
        page.on("pageerror", (error) => this.Emit("pageerror", { message: error.message }));
        page.on("console", (message) => {
            const type = message.type() === "warn" ? "warning" : message.type();
            this.Emit("console", { type: () => type, text: () => message.text() });
        });
        page.on("request", (request) => this.Emit("request", { url: () => request.url() }));
        page.on("requestfailed", (request) =>
            this.Emit("requestfailed", { url: () => request.url() }),
        );
    }

    async Guarded(action) {
        try {
            return await action();
        } catch (error) {
            throw await this.Watch.Told(error);
        }
    }

    // A function or a function's source, called with one argument that JSON carries.
    async evaluate(action, argument) {
        return this.Guarded(() =>
            this.Puppeteer.evaluate(`(${action})(${JSON.stringify(argument ?? null)})`),
        );
    }

    // A script of the test's own (a library's), run as the driver runs its scripts.
    async RunScript(source) {
        await this.Puppeteer.evaluate(source);
    }

    async addInitScript(action, argument) {
        await this.Guarded(() =>
            this.Puppeteer.evaluateOnNewDocument(
                `(${action})(${JSON.stringify(argument ?? null)})`,
            ),
        );
    }

    async goto(address) {
        await this.Guarded(() => this.Puppeteer.goto(address, { waitUntil: "load" }));
    }

    async setViewportSize({ width, height }) {
        await this.Guarded(() =>
            SetViewport(this.Puppeteer.browser(), this.Puppeteer, {
                width,
                height,
                deviceScaleFactor: this.Ratio ?? 1,
            }),
        );
    }

    async Click(x, y) {
        await this.Guarded(() => this.Puppeteer.mouse.click(x, y));
    }

    async Tap(x, y) {
        await this.Guarded(() => this.Puppeteer.touchscreen.tap(x, y));
    }

    async Press(key) {
        await this.Guarded(() => this.Puppeteer.keyboard.press(key));
    }

    async Type(text) {
        await this.Puppeteer.keyboard.type(text);
    }

    async screenshot({ path: file }) {
        await this.Guarded(() => this.Puppeteer.screenshot({ path: file }));
    }

    async ElementScreenshot(selector, file) {
        await this.Guarded(async () => {
            const element = await this.Puppeteer.$(selector);
            await element.screenshot({ path: file });
        });
    }

    // The files chosen in a file input, as a user's choice in its dialog gives them: by
    // WebDriver BiDi's input.setFiles, a folder's files too for a folder input.
    async SetInputFiles(selector, files) {
        const input = await this.Puppeteer.$(selector);
        await input.uploadFile(...[files].flat());
    }

    // The page as printed (WebDriver BiDi's browsingContext.print), into `file`.
    async pdf({ path: file, format = "A4", preferCSSPageSize = false }) {
        await this.Puppeteer.pdf({ path: file, format, preferCSSPageSize });
    }

    async close() {
        await this.Guarded(() => this.Puppeteer.close());
    }
}

// A proxy as playwright's contexts take it ({ server: "http://127.0.0.1:PORT" }): every request,
// the site's on 127.0.0.1 as well, goes through it.
function ProxyPreferences(proxy) {
    if (!proxy) return {};
    const { hostname, port } = new URL(proxy.server);
    return {
        "network.proxy.http": hostname,
        "network.proxy.http_port": Number(port),
        "network.proxy.no_proxies_on": "",
        "network.proxy.allow_hijacking_localhost": true,
    };
}

// Downloads saved into the folder named, with no question asked, as a browser set to save
// without asking does.
function DownloadPreferences(folder) {
    if (!folder) return {};
    return {
        "browser.download.dir": folder,
        "browser.download.folderList": 2,
        "browser.download.useDownloadDir": true,
        "browser.download.always_ask_before_handling_new_types": false,
        "browser.download.manager.showWhenStarting": false,
        "browser.download.alwaysOpenPanel": false,
        "browser.helperApps.neverAsk.saveToDisk": "text/csv",
    };
}

// The options are those the suites give playwright's contexts: a viewport, a device pixel
// ratio, a touch screen, a proxy; `downloads` names the folder that downloads are saved into
// (Downloads of the launch, for lib/downloads.mjs). Firefox emulates the first two; a touch screen it has always
// (taps are dispatched as touch pointers), a phone's narrow layout it does not.
export async function LaunchFirefox({
    viewport = { width: 1024, height: 600 },
    deviceScaleFactor = 1,
    isMobile = false,
    proxy,
    downloads,
} = {}) {
    const profile = mkdtempSync(path.join(tmpdir(), "trainer-firefox-"));
    const browser = await puppeteer.launch({
        browser: "firefox",
        executablePath: kFirefox,
        headless: true,
        userDataDir: profile,
        extraPrefsFirefox: {
            ...kQuietPreferences,
            ...ProxyPreferences(proxy),
            ...DownloadPreferences(downloads),
        },
        protocol: "webDriverBiDi",
        env: BrowserEnvironment(),
        // The page's size is the suite's own, set by SetViewport.
        defaultViewport: null,
        // A start on a busy machine of two cores may take longer than puppeteer's 30 s.
        timeout: 120000,
    });
    const child = browser.process();
    const stderr = new TStderrTail(child.stderr, { echo: false });
    const watch = new TDeathWatch("Firefox", () => stderr.Text);
    child.once("exit", (code, signal) => watch.Ended(`its process ${EndWords(code, signal)}`));
    if (isMobile) {
        TellCannot(
            "firefox",
            "emulate a phone's browser (isMobile): the page is laid out as on a desktop of the phone's size",
        );
    }
    return {
        Engine: "firefox",
        Downloads: downloads,
        async newPage() {
            const page = new TFirefoxPage(
                await browser.newPage().catch(async (error) => {
                    throw await watch.Told(error);
                }),
                watch,
            );
            page.Ratio = deviceScaleFactor;
            await page.setViewportSize(viewport);
            return page;
        },
        async close() {
            if (watch.Gone) {
                rmSync(profile, { recursive: true, force: true });
                return;
            }
            watch.Closing = true;
            await browser.close();
            rmSync(profile, { recursive: true, force: true });
        },
    };
}
