// A browser that dies under a test: the test fails in the kernel's and the browser's own words
// (lib/crash-words.mjs), never in its driver's ("Target closed", "Protocol error"). The browser's
// main process is killed while the page runs a script, and before the page's next operation; in
// Chromium a page's process is also made to crash.
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { test } from "node:test";

import { TBrowserFault } from "./lib/engine-page.mjs";
import { LaunchBrowser, kEngine } from "./lib/engines.mjs";

// Each engine's main process, by the name the kernel gives it.
const kMainProcess = { chromium: "chromium", firefox: "firefox-esr", webkit: "MiniBrowser" };
// The name the words give the engine.
const kEngineName = { chromium: "Chromium", firefox: "Firefox", webkit: "WebKitGTK" };

// The processes under this one, each with its name and its parent, read from /proc.
function Processes() {
    const found = [];
    for (const entry of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
        try {
            const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
            const close = stat.lastIndexOf(")");
            const [state, parent] = stat.slice(close + 2).split(" ");
            found.push({
                pid: Number(entry),
                name: stat.slice(stat.indexOf("(") + 1, close),
                parent: Number(parent),
                state,
            });
        } catch {
            // ended meanwhile
        }
    }
    return found;
}

// The browser's main process: the first of the engine's name down the tree from this process.
function MainProcess() {
    const all = Processes();
    let level = [process.pid];
    while (level.length) {
        const below = all.filter((entry) => level.includes(entry.parent));
        const main = below.find((entry) => entry.name === kMainProcess[kEngine]);
        if (main) return main.pid;
        level = below.map((entry) => entry.pid);
    }
    throw new Error(`no ${kMainProcess[kEngine]} process under the test's`);
}

async function Gone(pid) {
    for (;;) {
        const entry = Processes().find((found) => found.pid === pid);
        if (!entry || entry.state === "Z") return;
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
}

// The failure a test is to see: the engine named, how the browser ended (where the engine's
// adapter is told: WebKitWebDriver does not say), the kernel's log (or why it cannot be read) and
// the browser's standard error; the driver's words only inside them.
const ToldInTheirWords = (end) => (error) => {
    assert.ok(
        error instanceof TBrowserFault,
        `the harness's failure, not the browser's words: ${error.stack}`,
    );
    const words = error.message;
    assert.match(words, new RegExp(`^${kEngineName[kEngine]}'s browser stopped answering: `));
    assert.match(words, /the kernel's log (says|cannot be read|tells of no process ended)/);
    assert.match(words, /the browser('s last words on its| wrote nothing to its) standard error/);
    if (kEngine !== "webkit") assert.match(words, end);
    return true;
};

const kCases = [
    {
        name: "killed while the page runs a script",
        end: /\(its process killed by SIGKILL\)/,
        async play(page) {
            const running = page.evaluate(
                () => new Promise((resolve) => setTimeout(resolve, 60000)),
            );
            process.kill(MainProcess(), "SIGKILL");
            await running;
        },
    },
    {
        name: "killed before the page's next operation",
        end: /\(its process killed by SIGKILL\)/,
        async play(page) {
            const main = MainProcess();
            process.kill(main, "SIGKILL");
            await Gone(main);
            await page.goto("about:blank");
        },
    },
    {
        // Chromium's own address for a page process that dereferences a null pointer.
        name: "whose page's process crashes",
        engines: ["chromium"],
        end: /\(its page's process crashed\);[^]*Intentionally crashing/,
        async play(page) {
            await page.goto("chrome://crash");
        },
    },
];

for (const { name, engines, end, play } of kCases) {
    test(`a browser ${name} is told in its and the kernel's words`, async (t) => {
        if (engines && !engines.includes(kEngine)) {
            t.skip(`only ${engines.join(", ")} can be made to crash so`);
            return;
        }
        const browser = await LaunchBrowser();
        t.after(() => browser.close().catch(() => {}));
        const page = await browser.newPage();
        await page.goto("about:blank");
        await assert.rejects(play(page), ToldInTheirWords(end));
    });
}
