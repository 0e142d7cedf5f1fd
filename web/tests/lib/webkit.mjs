// Debian's WebKitGTK (its MiniBrowser), driven over W3C WebDriver by webkit2gtk-driver's
// WebKitWebDriver, under an Xvfb of its own. The browser's home, cache and data live in a temp
// folder made for each launch. Classic WebDriver is a request and an answer: no events, no
// scripts before a page's own, no view of the network; what follows from that is said in the
// test's output (TellCannot), and page errors and console messages are caught by listeners the
// adapter puts into the page once it has loaded.
import { spawn } from "node:child_process";
import { once } from "node:events";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";

import { CrashWords, KernelClock, TStderrTail } from "./crash-words.mjs";
import { TBrowserFault, TEngineCannot, TEnginePage, TellCannot } from "./engine-page.mjs";
import { BrowserEnvironment } from "./locale.mjs";

const kDriver = process.env.TRAINER_WEBKIT_DRIVER ?? "/usr/bin/WebKitWebDriver";
const kMiniBrowser =
    process.env.TRAINER_WEBKIT_BROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const kStartMs = 20000;
const kCommandMs = 60000;

// The page drawn by the CPU alone. Under Xvfb, GL is Mesa's software rasterizer (swrast_dri.so),
// which at times crashed WebKit's compositor thread and with it the page and the session:
// WebKit's compositing mode and its DMA-BUF renderer off, and Skia painting on the CPU, so that no
// GL context is made for a page. WebKitGTK 2.50 so run answers a window's first screenshot and
// then none (the driver waits for a paint that never comes), so a suite that reads many pictures
// of one window (the ink of the places) asks for `manyScreenshots`: the compositor then stays,
// and only the painting is the CPU's.
function SoftwareOnly(manyScreenshots) {
    return {
        WEBKIT_SKIA_ENABLE_CPU_RENDERING: "1",
        ...(manyScreenshots
            ? {}
            : { WEBKIT_DISABLE_COMPOSITING_MODE: "1", WEBKIT_DISABLE_DMABUF_RENDERER: "1" }),
    };
}

// The driver's errors when the browser under it has gone: its page process replaced (a crash or a
// hang) or the whole browser ended.
const kBrowserGone = new Set(["invalid session id", "unknown error", "session not created"]);

const kKeys = { Enter: "\uE007", Tab: "\uE004", Backspace: "\uE003", Escape: "\uE00C", " ": " " };

async function FreePort() {
    const probe = createServer();
    probe.listen(0, "127.0.0.1");
    await once(probe, "listening");
    const { port } = probe.address();
    probe.close();
    await once(probe, "close");
    return port;
}

// An X server of its own on the first free display, which Xvfb itself picks and tells.
async function StartXvfb() {
    const xvfb = spawn(
        "Xvfb",
        ["-displayfd", "3", "-screen", "0", "2000x1400x24", "-nolisten", "tcp"],
        {
            stdio: ["ignore", "ignore", "inherit", "pipe"],
        },
    );
    let told = "";
    let timer;
    const display = await Promise.race([
        new Promise((resolve) => {
            xvfb.stdio[3].on("data", (chunk) => {
                told += chunk;
                if (told.includes("\n")) resolve(`:${told.trim()}`);
            });
        }),
        once(xvfb, "exit").then(() => {
            throw new Error("Xvfb ended before it told its display");
        }),
        once(xvfb, "error").then(([error]) => {
            throw new Error(`Xvfb did not start (install xvfb, scripts/setup): ${error.message}`);
        }),
        new Promise((resolve, reject) => {
            timer = setTimeout(
                () => reject(new Error(`Xvfb told no display in ${kStartMs} ms`)),
                kStartMs,
            );
        }),
    ]).finally(() => clearTimeout(timer));
    return { display, process: xvfb };
}

class TWebDriver {
    // `lost` turns a failure that means the browser is gone into the words of its death.
    constructor(base, lost = (error) => error) {
        this.Base = base;
        this.Lost = lost;
    }

    // Every command bounded: a browser that stops answering fails the test with the command.
    async Send(method, route, body, milliseconds = kCommandMs) {
        const response = await fetch(`${this.Base}${route}`, {
            method,
            headers: { "content-type": "application/json" },
            body: body === undefined ? undefined : JSON.stringify(body),
            signal: AbortSignal.timeout(milliseconds),
        }).catch((error) => {
            throw this.Lost(
                new Error(
                    `WebKitWebDriver ${method} ${route}: ${error.name === "TimeoutError" ? `no answer in ${milliseconds} ms` : error.message}`,
                ),
            );
        });
        const answer = await response.json();
        if (answer.value?.error) {
            const failed = new Error(
                `WebKitWebDriver ${method} ${route}: ${answer.value.error}: ${answer.value.message}`,
            );
            throw kBrowserGone.has(answer.value.error) ? this.Lost(failed) : failed;
        }
        return answer.value;
    }
}

class TWebKitPage extends TEnginePage {
    constructor(context, handle) {
        super("webkit");
        this.Context = context;
        this.Handle = handle;
        this.InitScripts = [];
        this.InitValues = {};
    }

    async Send(method, route, body) {
        await this.Context.Focus(this.Handle);
        return this.Context.Session.Send(method, route, body);
    }

    // The page's problems since the last call ride back with each answer. As JSON text: the
    // driver's own conversion hands objects back with their keys in another order than the
    // page's, and a seeded session picks among them in their order.
    async evaluate(action, argument) {
        const script = `return (async () => {
            const value = await (${action})(arguments[0]);
            return JSON.stringify([value ?? null, globalThis.trainerEngineProblems?.splice(0) ?? []]);
        })();`;
        const [value, problems] = JSON.parse(
            await this.Send("POST", "/execute/sync", { script, args: [argument ?? null] }),
        );
        for (const [event, ...what] of problems) {
            this.Emit(
                event,
                event === "pageerror"
                    ? { message: what[0] }
                    : { type: () => what[0], text: () => what[1] },
            );
        }
        return value;
    }

    // A script of the test's own (a library's), run as WebDriver runs its scripts: past the
    // page's content policy, which forbids evaluating a string.
    async RunScript(source) {
        await this.Send("POST", "/execute/sync", { script: `${source};\nreturn null;`, args: [] });
    }

    // WebDriver runs no script before the page's own. The argument's values are kept in the
    // tab's session storage under their names, where the test build of the module looks for
    // them when the page has not set them; the script itself runs when the page has loaded,
    // given an empty object for its argument.
    async addInitScript(action, argument) {
        TellCannot(
            "webkit",
            "run a script before the page's own (WebDriver has no init scripts): values go by session storage, scripts run after the load",
        );
        this.InitScripts.push(action);
        Object.assign(this.InitValues, argument ?? {});
    }

    async AfterLoad() {
        await this.evaluate(() => {
            if (globalThis.trainerEngineProblems) return;
            const kept = (globalThis.trainerEngineProblems = []);
            addEventListener("error", (event) => kept.push(["pageerror", event.message]));
            addEventListener("unhandledrejection", (event) =>
                kept.push(["pageerror", String(event.reason?.message ?? event.reason)]),
            );
            for (const [method, type] of [
                ["error", "error"],
                ["warn", "warning"],
            ]) {
                const original = console[method];
                console[method] = (...parts) => {
                    kept.push(["console", type, parts.join(" ")]);
                    original.apply(console, parts);
                };
            }
        });
        // Without the values: the page has them already, and has used some by now.
        for (const action of this.InitScripts) {
            await this.evaluate(action, {});
        }
    }

    async goto(address) {
        TellCannot(
            "webkit",
            "see the page's requests (WebDriver shows no network): requests beyond the site and failed requests go unseen",
        );
        TellCannot("webkit", "report errors and console messages of a page before it has loaded");
        if (Object.keys(this.InitValues).length) {
            // Any address of the same origin will do; the server's "not found" page is small.
            await this.Send("POST", "/url", { url: new URL("/trainer-test-blank", address).href });
            await this.evaluate((values) => {
                for (const [name, value] of Object.entries(values))
                    sessionStorage.setItem(name, JSON.stringify(value));
            }, this.InitValues);
        }
        await this.Send("POST", "/url", { url: address });
        await this.AfterLoad();
    }

    // The window's outer size is set; its inner size is what the page gets, so the browser's own
    // bars are added. The window takes its new size after the driver has answered, so each size
    // is read once it has held for a while; a window that will not be made small enough stays
    // larger than asked.
    async setViewportSize({ width, height }) {
        let outer = { width, height };
        let got;
        for (let attempt = 0; attempt < 4; ++attempt) {
            await this.Send("POST", "/window/rect", outer);
            got = await this.SettledInnerSize();
            if (got[0] === width && got[1] === height) return;
            outer = { width: outer.width + width - got[0], height: outer.height + height - got[1] };
        }
        throw new TEngineCannot(
            "webkit",
            `give a page ${width} × ${height} CSS px: its window gives ${got[0]} × ${got[1]} at the least`,
        );
    }

    // The page's inner size once three readings 50 ms apart agree (at most 3 s).
    async SettledInnerSize() {
        const until = Date.now() + 3000;
        let last = null;
        let same = 0;
        for (;;) {
            const now = await this.evaluate(() => [innerWidth, innerHeight]);
            same = last && now[0] === last[0] && now[1] === last[1] ? same + 1 : 0;
            last = now;
            if (same >= 2 || Date.now() > until) return now;
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
    }

    async Pointer(type, x, y) {
        await this.Send("POST", "/actions", {
            actions: [
                {
                    type: "pointer",
                    id: type,
                    parameters: { pointerType: type },
                    actions: [
                        {
                            type: "pointerMove",
                            x: Math.round(x),
                            y: Math.round(y),
                            origin: "viewport",
                            duration: 0,
                        },
                        { type: "pointerDown", button: 0 },
                        { type: "pointerUp", button: 0 },
                    ],
                },
            ],
        });
    }

    async Click(x, y) {
        await this.Pointer("mouse", x, y);
    }

    async Tap() {
        throw new TEngineCannot(
            "webkit",
            "tap with a finger (WebKitGTK's WebDriver has no touch input)",
        );
    }

    async Press(key) {
        const value = kKeys[key] ?? key;
        await this.Send("POST", "/actions", {
            actions: [
                {
                    type: "key",
                    id: "keyboard",
                    actions: [
                        { type: "keyDown", value },
                        { type: "keyUp", value },
                    ],
                },
            ],
        });
    }

    // Each character as a key of its own, as WebDriver's key actions type any character.
    async Type(text) {
        await this.Send("POST", "/actions", {
            actions: [
                {
                    type: "key",
                    id: "keyboard",
                    actions: [...text].flatMap((value) => [
                        { type: "keyDown", value },
                        { type: "keyUp", value },
                    ]),
                },
            ],
        });
    }

    // The window as painted after the page's next two frames: WebDriver's screenshot is of what
    // was last painted, which after a click may still be the frame before it.
    async FramedScreenshot() {
        await this.evaluate(
            () =>
                new Promise((resolve) =>
                    requestAnimationFrame(() => requestAnimationFrame(resolve)),
                ),
        );
        return this.Send("GET", "/screenshot");
    }

    async screenshot({ path: file }) {
        writeFileSync(file, Buffer.from(await this.FramedScreenshot(), "base64"));
    }

    // WebKitGTK 2.50's own element screenshot leaves a band at the element's top black, so the
    // element is cut out of the window's screenshot, in the page, whose content policy lets it
    // decode a picture it is handed but not load one from an address.
    async ElementScreenshot(selector, file) {
        const cut = await this.evaluate(
            async ({ selector: wanted, whole }) => {
                const box = document.querySelector(wanted).getBoundingClientRect();
                const bitmap = await createImageBitmap(
                    new Blob([Uint8Array.from(atob(whole), (c) => c.charCodeAt(0))], {
                        type: "image/png",
                    }),
                );
                const ratio = bitmap.width / innerWidth;
                const [left, top, width, height] = [box.left, box.top, box.width, box.height].map(
                    (length) => Math.round(length * ratio),
                );
                const canvas = new OffscreenCanvas(width, height);
                canvas
                    .getContext("2d")
                    .drawImage(bitmap, left, top, width, height, 0, 0, width, height);
                const bytes = new Uint8Array(
                    await (await canvas.convertToBlob({ type: "image/png" })).arrayBuffer(),
                );
                let text = "";
                for (const byte of bytes) text += String.fromCharCode(byte);
                return btoa(text);
            },
            { selector, whole: await this.FramedScreenshot() },
        );
        writeFileSync(file, Buffer.from(cut, "base64"));
    }

    // The files chosen in a file input, as WebDriver's Element Send Keys gives a file input the
    // paths, one a line.
    async SetInputFiles(selector, files) {
        const element = await this.Send("POST", "/element", {
            using: "css selector",
            value: selector,
        });
        const id = Object.values(element)[0];
        await this.Send("POST", `/element/${id}/value`, { text: [files].flat().join("\n") });
    }

    async pdf({ path: file }) {
        const printed = await this.Send("POST", "/print", { page: { width: 21, height: 29.7 } });
        writeFileSync(file, Buffer.from(printed, "base64"));
    }

    async close() {
        await this.Send("DELETE", "/window");
        this.Context.Current = null;
    }
}

// A proxy as playwright's contexts take it ({ server: "http://127.0.0.1:PORT" }) takes every
// request but those to 127.0.0.1 (the driver's own): a suite names its site "localhost" then.
export async function LaunchWebKit({
    viewport = { width: 1024, height: 600 },
    deviceScaleFactor = 1,
    hasTouch = false,
    proxy,
    manyScreenshots = false,
    downloads,
} = {}) {
    if (deviceScaleFactor !== 1) {
        TellCannot("webkit", "emulate a device pixel ratio: pages are drawn at the X screen's 1");
    }
    if (hasTouch) {
        TellCannot("webkit", "emulate a touch screen");
    }
    // A session request left unanswered (seen when the request carried a proxy capability, which
    // it no longer does) is a launch tried once more, with a driver, browser and X server anew.
    try {
        return await StartWebKit(viewport, proxy, manyScreenshots, downloads);
    } catch (error) {
        if (!String(error.message).includes("gave no session")) throw error;
        process.stdout.write(`# webkit: ${error.message}; started once more\n`);
        return StartWebKit(viewport, proxy, manyScreenshots, downloads);
    }
}

async function StartWebKit(viewport, proxy, manyScreenshots, downloads) {
    const home = mkdtempSync(path.join(tmpdir(), "trainer-webkit-"));
    for (const folder of ["config", "cache", "data"]) mkdirSync(path.join(home, folder));
    // The browser saves a download, unasked, into the user's folder of downloads, which the
    // desktop's user-dirs.dirs names.
    if (downloads) {
        writeFileSync(
            path.join(home, "config/user-dirs.dirs"),
            `XDG_DOWNLOAD_DIR="${downloads}"\n`,
        );
    }
    const xvfb = await StartXvfb();
    const port = await FreePort();
    const started = KernelClock();
    const driver = spawn(kDriver, [`--port=${port}`, "--host=127.0.0.1"], {
        // The browser's processes write where the driver does.
        stdio: ["ignore", "ignore", "pipe"],
        env: {
            ...BrowserEnvironment(),
            ...SoftwareOnly(manyScreenshots),
            DISPLAY: xvfb.display,
            HOME: home,
            XDG_CONFIG_HOME: path.join(home, "config"),
            XDG_CACHE_HOME: path.join(home, "cache"),
            XDG_DATA_HOME: path.join(home, "data"),
            // No accessibility bus under Xvfb.
            NO_AT_BRIDGE: "1",
            // Anything beyond the site goes to a proxy on 127.0.0.1 where nothing listens. Said to
            // the browser by its environment: given as the session's proxy capability, one session
            // request in three went unanswered, with no browser started.
            // With a proxy of the test's, the driver still reaches the browser on 127.0.0.1
            // directly: the suite names its site "localhost", which goes through the proxy.
            http_proxy: proxy?.server ?? "http://127.0.0.1:9",
            https_proxy: proxy?.server ?? "http://127.0.0.1:9",
            no_proxy: "127.0.0.1",
        },
        // A group of its own, so that the browser's processes end with it, whatever happened.
        detached: true,
    });
    const stop = () => {
        try {
            process.kill(-driver.pid, "SIGTERM");
        } catch {
            // already gone
        }
        xvfb.process.kill();
    };
    const stderr = new TStderrTail(driver.stderr);
    const lost = (error) => {
        const ended =
            driver.exitCode !== null || driver.signalCode !== null
                ? ` (WebKitWebDriver itself ended: ${driver.exitCode ?? driver.signalCode})`
                : "";
        return new TBrowserFault(
            CrashWords("WebKitGTK", `${error.message}${ended}`, started, stderr.Text),
        );
    };
    let failed = null;
    driver.on("error", (error) => {
        failed = error;
    });
    // The session is asked for once the driver says it is ready.
    const root = new TWebDriver(`http://127.0.0.1:${port}`);
    const until = Date.now() + kStartMs;
    for (;;) {
        const ready = await root.Send("GET", "/status", undefined, 1000).then(
            (status) => status.ready,
            (error) => error,
        );
        if (ready === true) break;
        if (failed) {
            xvfb.process.kill();
            throw new Error(
                `${kDriver} did not start (install webkit2gtk-driver, scripts/setup): ${failed.message}`,
            );
        }
        if (Date.now() > until || driver.exitCode !== null) {
            stop();
            throw new Error(
                `WebKitWebDriver was not ready in ${kStartMs} ms: ${ready.message ?? "it says it is not"}`,
            );
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    let session;
    try {
        const created = await root.Send("POST", "/session", {
            capabilities: {
                alwaysMatch: {
                    "webkitgtk:browserOptions": { binary: kMiniBrowser, args: ["--automation"] },
                },
            },
        });
        session = new TWebDriver(`http://127.0.0.1:${port}/session/${created.sessionId}`, lost);
    } catch (error) {
        stop();
        throw new Error(`WebKitWebDriver gave no session: ${error.message}`);
    }
    const blank = await session.Send("GET", "/window");
    const context = {
        Engine: "webkit",
        Downloads: downloads,
        Session: session,
        Current: null,
        async Focus(handle) {
            if (this.Current !== handle) {
                await session.Send("POST", "/window", { handle });
                this.Current = handle;
            }
        },
        // Each page a window of its own; the first window stays open, blank, or the session ends.
        async newPage() {
            await this.Focus(blank);
            const { handle } = await session.Send("POST", "/window/new", { type: "window" });
            const page = new TWebKitPage(this, handle);
            await page.setViewportSize(viewport);
            return page;
        },
        async close() {
            await session.Send("DELETE", "").catch(() => {});
            stop();
            await Promise.all(
                [driver, xvfb.process].map((child) =>
                    child.exitCode === null ? once(child, "exit") : null,
                ),
            );
            rmSync(home, { recursive: true, force: true });
        },
    };
    return context;
}
