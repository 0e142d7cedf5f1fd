// The browser edition's figures, measured in Debian's headless Chromium on this machine.
import { execFileSync, spawn } from "node:child_process";
import {
    cpSync,
    existsSync,
    mkdirSync,
    mkdtempSync,
    readdirSync,
    readFileSync,
    rmSync,
    statSync,
    writeFileSync,
} from "node:fs";
import http from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

import { ChromiumOptions, ChromiumPath, LaunchChromium } from "../../web/tests/lib/chromium.mjs";
import { BrowserEnvironment } from "../../web/tests/lib/locale.mjs";
import { kSite, kSourceRoot, kTestModule, TTrainerPage } from "../../web/tests/lib/trainer.mjs";

const kRounds = Number(process.env.ROUNDS ?? 40);
// A returning visit takes two runs of the browser, the first of them kept open a while.
const kReturningRounds = Number(process.env.RETURNING_ROUNDS ?? Math.ceil(kRounds / 2));
const kBenchPages = path.dirname(fileURLToPath(import.meta.url));
// AGAINST names another build's site (a copy of a build-web/site/), timed in the same rounds as
// this build's, cold and returning, so that a change is measured against the build before it.
const kAgainst = process.env.AGAINST ? path.resolve(process.env.AGAINST) : null;

const kTypes = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".woff2": "font/woff2",
    ".jpg": "image/jpeg",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".webmanifest": "application/manifest+json",
};

// What a timed page reports once it is surely done: the last of the render times that Chromium's
// element timing gave every element marked for it (the texts of the first task, or the picture),
// and on the way there, when the page's answer, its script and the module had come (the resource
// timing's end of each) and when the first task was made (the page's own mark).
const kReport = `addEventListener("load", () => setTimeout(() => {
    const entries = [];
    new PerformanceObserver((list) => entries.push(...list.getEntries())).observe({ type: "element", buffered: true });
    const came = (pattern) => performance.getEntriesByType("resource").find((entry) => pattern.test(entry.name))?.responseEnd ?? null;
    setTimeout(() => fetch("/bench/report", { method: "POST", body: JSON.stringify({
        painted: Math.max(...entries.map((entry) => entry.renderTime || entry.loadTime)),
        page: performance.getEntriesByType("navigation")[0]?.responseEnd ?? null,
        script: came(/\\/program\\.[^/]*js$/),
        module: came(/\\.wasm$/),
        made: performance.getEntriesByName("first-task")[0]?.startTime ?? null,
    }) }), 50);
}, 1000));`;

// The page a started browser opens first: it goes to the timed page a second later.
const kLaunch = `setTimeout(() => location.replace(new URLSearchParams(location.search).get("to")), 1000);`;

// The site with the files of `overlay` laid over it, and `files` ({ address: the file to put
// there }), and, for timing, every page asking for the bench's report script; sealed anew
// (web/tools/overlay-site), so that its pages and its worker name the files it then holds, as a
// build of that site would.
const kCopies = mkdtempSync(path.join(tmpdir(), "trainer-bench-sites-"));
function SiteCopy({ base = kSite, overlay, files = {}, timed }) {
    if (!overlay && !timed) {
        return base;
    }
    const copy = mkdtempSync(path.join(kCopies, "site-"));
    const laid = path.join(copy, "overlay");
    mkdirSync(laid);
    if (overlay) {
        cpSync(overlay, laid, { recursive: true });
    }
    for (const [address, from] of Object.entries(files)) {
        mkdirSync(path.dirname(path.join(laid, address)), { recursive: true });
        cpSync(from, path.join(laid, address));
    }
    if (timed) {
        for (const root of [base, laid]) {
            for (const page of readdirSync(root, { recursive: true }).filter((file) =>
                String(file).endsWith("index.html"),
            )) {
                const own = path.join(laid, page);
                const html = readFileSync(existsSync(own) ? own : path.join(root, page), "utf8");
                if (!html.includes("/bench/report.js")) {
                    mkdirSync(path.dirname(own), { recursive: true });
                    writeFileSync(
                        own,
                        html.replace(
                            "</head>",
                            '<script src="/bench/report.js" async></script>\n</head>',
                        ),
                    );
                }
            }
        }
    }
    const site = path.join(copy, "site");
    execFileSync(path.join(kSourceRoot, "web/tools/overlay-site"), [base, laid, site]);
    return site;
}

// Where a server puts the site: in a folder, so that the bench's own launch page lies outside
// the service worker's scope and does not start the worker before the timed page.
const kSitePath = "/site/";

// The site as a plain static web server sends it, from memory; web/tools/serve is simpler and
// slower, and would time itself. A server for timing serves the bench's own launch page and
// report script beside the site, which each page it sends asks for.
async function StartServer({ base, overlay, files, timed = false } = {}) {
    const root = SiteCopy({ base, overlay, files, timed });
    const sent = new Map();
    let reported = null;
    const server = http.createServer((request, response) => {
        let file = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        if (file === "/bench/report") {
            let body = "";
            request.on("data", (chunk) => (body += chunk));
            request.on("end", () => {
                response.writeHead(204).end();
                reported?.(JSON.parse(body));
            });
            return;
        }
        const own = {
            "/bench/launch.html":
                '<!doctype html><title>launch</title><script src="/bench/launch.js"></script>',
            "/bench/launch.js": kLaunch,
            "/bench/report.js": kReport,
        }[file];
        if (own) {
            response.writeHead(200, { "Content-Type": kTypes[path.extname(file)] }).end(own);
            return;
        }
        if (!file.startsWith(kSitePath)) {
            response.writeHead(404).end();
            return;
        }
        if (file.endsWith("/")) file += "index.html";
        const found = path.join(root, file.slice(kSitePath.length));
        if (!existsSync(found) || !statSync(found).isFile()) {
            response.writeHead(404).end();
            return;
        }
        if (!sent.has(found)) {
            sent.set(found, readFileSync(found));
        }
        response.writeHead(200, {
            "Content-Type": kTypes[path.extname(found)] ?? "application/octet-stream",
            "Cache-Control": "no-cache",
        });
        response.end(sent.get(found));
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    return {
        origin: `http://127.0.0.1:${server.address().port}`,
        url: `http://127.0.0.1:${server.address().port}${kSitePath}`,
        report: () => new Promise((resolve) => (reported = resolve)),
        stop: () => new Promise((resolve) => server.close(resolve)),
    };
}

function Quantile(values, fraction) {
    const sorted = [...values].sort((a, b) => a - b);
    const at = (sorted.length - 1) * fraction;
    const below = Math.floor(at);
    return (
        sorted[below] +
        (sorted[Math.min(below + 1, sorted.length - 1)] - sorted[below]) * (at - below)
    );
}

const Median = (values) => Quantile(values, 0.5);

// Where a trainer's start went, median of each moment from navigation: the page's answer, its
// script and the module come, the first task made, and painted.
function Phases(reports) {
    const at = (key) => Median(reports.map((report) => report[key] ?? NaN)).toFixed(0);
    console.log(
        `  on the way, medians              page ${at("page")}, script ${at("script")}, module ${at("module")}, task made ${at("made")}, painted ${at("painted")} ms`,
    );
}

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

// What a page fetches, file by file, and each file compressed as a server sends it: gzip at its
// highest level (brotli beside it). The fonts are compressed already.
async function PageWeight(server, address) {
    const context = await LaunchChromium();
    const page = await context.newPage();
    const fetched = new Set();
    page.on("response", (response) => fetched.add(new URL(response.url()).pathname));
    await page.goto(`${server.url}${address}`);
    if (address) {
        await page.waitForSelector("html[data-state=running]");
    }
    await page.evaluate(() => navigator.serviceWorker?.ready);
    await context.close();
    const files = [...fetched]
        .map((file) => (file.endsWith("/") ? `${file}index.html` : file).slice(kSitePath.length))
        .sort();
    return files.map((file) => {
        const content = readFileSync(path.join(kSite, file));
        return {
            file,
            raw: content.length,
            gzip: gzipSync(content, { level: 9 }).length,
            brotli: brotliCompressSync(content, {
                params: { [constants.BROTLI_PARAM_QUALITY]: 11 },
            }).length,
        };
    });
}

// The trainer's window as a static page: a program's own page with its window copied in as it
// stands once the first task is shown, and no script, module or worker. It is what any page that
// shows this window costs the browser, however the window is made; the trainer's start is timed
// against it as well as against the picture. The copied elements keep the styles the view gave
// them, so this page, which no pupil opens, allows style attributes.
async function WindowPage(server) {
    const context = await LaunchChromium();
    const page = await context.newPage();
    await page.goto(`${server.url}sumtrainer/`);
    await page.waitForSelector("html[data-state=running]");
    const screen = await page.evaluate(() => document.getElementById("screen").outerHTML);
    await context.close();
    const own = readFileSync(path.join(kSite, "sumtrainer/index.html"), "utf8");
    const html = own
        .replace(/<script type="module"[^>]*><\/script>\n?/, "")
        .replace(/<link rel="preload"[^>]*\.wasm"[^>]*>\n?/, "")
        .replace(/<template id="board">[\s\S]*?<\/template>\n?/, "")
        .replace(/<main id="screen">[\s\S]*?<\/main>/, () => screen)
        .replace(/style-src 'self' 'sha256-[^']*';/, "style-src 'self' 'unsafe-inline';")
        .replace("<html ", '<html data-state="running" ');
    if (html === own || html.includes("program.") || !html.includes('class="window"')) {
        throw new Error(
            "the program's page has changed its form: the bench cannot copy its window",
        );
    }
    const file = path.join(mkdtempSync(path.join(kCopies, "window-")), "index.html");
    writeFileSync(file, html);
    return file;
}

// What a traced start records: the page's thread, the compositor's and the raster threads', the
// script's compilation and the loading of each file.
const kTraceCategories =
    process.env.TRACE_CATEGORIES ??
    "toplevel,blink,blink.user_timing,cc,viz,v8,v8.wasm,loading,navigation,devtools.timeline,disabled-by-default-devtools.timeline,benchmark,rail";

// One run of a headless Chromium on a profile, opening the launch page and, a second later, the
// timed page; returns what the page reported. Nothing watches the page while it starts: a
// DevTools session (playwright's) has the browser report every request and puts its own script
// into the page, work on the page's one thread that a pupil's browser does not do, and more of it
// the more files a page asks for. `linger` keeps the browser open after the report (for the
// service worker to keep the site) and then ends it as a pupil closes it, so the profile keeps
// what it has.
async function BrowserRun(server, address, profile, { linger = 0, trace = null } = {}) {
    const reported = server.report();
    // Chromium's own trace of its start, written once it has run its four seconds.
    const tracing = trace
        ? [
              `--trace-startup=${kTraceCategories}`,
              `--trace-startup-file=${trace}`,
              "--trace-startup-duration=4",
              "--trace-startup-format=json",
          ]
        : [];
    const browser = spawn(
        ChromiumPath(),
        [
            "--headless",
            ...ChromiumOptions(),
            `--user-data-dir=${profile}`,
            "--window-size=1024,600",
            ...tracing,
            `${server.origin}/bench/launch.html?to=${kSitePath}${address}`,
        ],
        { stdio: "ignore", detached: true, env: BrowserEnvironment() },
    );
    const exited = new Promise((resolve) => browser.on("exit", resolve));
    const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
    try {
        const report = await Promise.race([reported, wait(20000).then(() => null)]);
        if (!Number.isFinite(report?.painted)) {
            throw new Error(`${address || "the index"} reported no painted element within 20 s`);
        }
        await wait(linger);
        while (trace && !existsSync(trace)) {
            await wait(250);
        }
        if (trace) {
            await wait(1000);
        }
        return report;
    } finally {
        process.kill(-browser.pid, linger ? "SIGTERM" : "SIGKILL");
        if (
            linger &&
            (await Promise.race([exited.then(() => true), wait(10000).then(() => false)])) === false
        ) {
            process.kill(-browser.pid, "SIGKILL");
        }
        await exited;
    }
}

// From navigation to the moment the last text of the first task, or the picture, was painted,
// in a headless Chromium of its own with a fresh profile, so nothing is kept from an earlier
// round. A returning visit is timed on a profile that has visited the page once before: the
// trainer from its service worker's copy, the picture from the browser's HTTP cache. Returns the
// page's report, its moments on the way as well.
async function TimeToShown(server, address, { returning = false, trace = null } = {}) {
    const profile = mkdtempSync(path.join(tmpdir(), "trainer-bench-"));
    try {
        if (returning) {
            await BrowserRun(server, address, profile, { linger: 2000 });
        }
        return await BrowserRun(server, address, profile, { trace });
    } finally {
        rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
    }
}

async function KeyPresses(server) {
    const context = await LaunchChromium();
    // 2/3 + 3/4 each round: "Сброс" brings the same task again.
    const tasks = Array.from({ length: 32 }, () => [2, 3, 3, 4]);
    const trainer = await TTrainerPage.Open(context, server, "sumtrainer", { tasks });
    const kinds = {};
    // The page times each click and keeps no entry of it; an observer sees each as it is made.
    await trainer.Page.evaluate(() => {
        globalThis.benchClicks = [];
        new PerformanceObserver((list) =>
            globalThis.benchClicks.push(...list.getEntries().map((entry) => entry.duration)),
        ).observe({ type: "measure" });
    });
    const time = async (kind, action) => {
        await trainer.Page.evaluate(() => (globalThis.benchClicks.length = 0));
        await action();
        const measure = await (
            await trainer.Page.waitForFunction(() => globalThis.benchClicks[0], null, {
                timeout: 5000,
            })
        ).jsonValue();
        (kinds[kind] ??= []).push(measure);
    };
    for (let round = 0; round < 30; ++round) {
        await time("a digit of step 1", () => trainer.Type(1, "1"));
        await time("a digit of step 1", () => trainer.Type(1, "2"));
        await time("проверка, step 1", () => trainer.Check(1));
        await time("a digit of step 2", () => trainer.Type(2, "4"));
        await time("проверка, step 2", () => trainer.Check(2));
        await time("a digit of step 3", () => trainer.Type(3, "3"));
        await time("проверка, step 3", () => trainer.Check(3));
        await time("a digit of step 4", () => trainer.Type(4, "1"));
        await time("a digit of step 4", () => trainer.Type(4, "7"));
        await time("проверка, step 4", () => trainer.Check(4));
        await time("Сброс", () => trainer.Click("SpeedButton2"));
    }
    await context.close();
    return kinds;
}

// A check's click from its dispatch to the end of every handler of it, the view's and the
// learning platform's link's (which the window's own listeners see first and last), with a
// platform's API in the page that takes every value, and without one: what the platform adds to
// a key press. The API keeps what it is given, as a platform's does until it commits.
async function ChecksWithPlatform(server, withApi) {
    const context = await LaunchChromium();
    await context.addInitScript((api) => {
        if (api) {
            const kept = [];
            window.API = {
                LMSInitialize: () => "true",
                LMSFinish: () => "true",
                LMSGetValue: () => "0",
                LMSSetValue: (element, value) => (kept.push([element, value]), "true"),
                LMSCommit: () => "true",
                LMSGetLastError: () => "0",
            };
        }
        window.benchHandled = [];
        let started = 0;
        addEventListener("click", () => (started = performance.now()), true);
        addEventListener("click", () => window.benchHandled.push(performance.now() - started));
    }, withApi);
    const tasks = Array.from({ length: 32 }, () => [2, 3, 3, 4]);
    const trainer = await TTrainerPage.Open(context, server, "sumtrainer", { tasks });
    const checks = [];
    const check = async (step) => {
        await trainer.Page.evaluate(() => (window.benchHandled.length = 0));
        await trainer.Check(step);
        checks.push(
            await (
                await trainer.Page.waitForFunction(() => window.benchHandled[0], null, {
                    timeout: 5000,
                })
            ).jsonValue(),
        );
    };
    for (let round = 0; round < 30; ++round) {
        await trainer.Type(1, "12");
        await check(1);
        await trainer.Type(2, "4");
        await check(2);
        await trainer.Type(3, "3");
        await check(3);
        await trainer.Type(4, "17");
        await check(4);
        await trainer.Click("SpeedButton2");
    }
    await context.close();
    return checks;
}

// The clicks of a task of 2/3 + 3/4 with a wrong common denominator checked, then the right one,
// then "Далее": the keys' names of the first step's keypad.
function WrongThenRight(keys) {
    const { digits, check } = keys[0];
    return [digits[1], digits[3], check, digits[1], digits[2], check, "Btn_dal"];
}

// The lesson's report opened by its link after 500 tasks, each with a wrong and a right common
// denominator and left by "Далее": from the link's click to the report's style and layout done,
// and to the end of the next frame, which paints it. The lesson is clicked through the test
// module's own calls, which the journal hears as it hears the page's. `slowdown` slows the page's
// CPU that many times, as an old school laptop's would be (Chromium's CPU throttling).
async function ReportOpening(server, slowdown = 1) {
    const context = await LaunchChromium();
    const trainer = await TTrainerPage.Open(context, server, "sumtrainer", {
        tasks: Array.from({ length: 501 }, () => [2, 3, 3, 4]),
    });
    if (slowdown > 1) {
        await (
            await context.newCDPSession(trainer.Page)
        ).send("Emulation.setCPUThrottlingRate", { rate: slowdown });
    }
    const clicks = WrongThenRight(await trainer.Keys());
    await trainer.Page.evaluate((clicks) => {
        const click = (name) =>
            globalThis.trainerTestModule.ccall("TrainerClick", "string", ["string"], [name]);
        for (let task = 0; task < 500; ++task) {
            for (const name of clicks) click(name);
        }
    }, clicks);
    const times = [];
    for (let round = 0; round < 20; ++round) {
        times.push(
            await trainer.Page.evaluate(() => {
                const started = performance.now();
                document.querySelector("a.report-link").click();
                const dialog = document.querySelector("dialog.report-dialog[open]");
                void dialog.offsetHeight;
                const took = performance.now() - started;
                // Every row is in; those in sight are laid out and painted in the next frame,
                // the others once they are scrolled to.
                return new Promise((resolve) =>
                    requestAnimationFrame(() =>
                        setTimeout(() => {
                            const all = performance.now() - started;
                            const rows = dialog.querySelectorAll(".report-rows [role=row]").length;
                            dialog.close();
                            resolve({ took, all, rows });
                        }, 0),
                    ),
                );
            }),
        );
        // The closed report leaves the page with its close event, before the next is opened.
        await trainer.Page.waitForFunction(() => !document.querySelector("dialog.report-dialog"));
    }
    const rows = times[0].rows;
    await context.close();
    return { times, rows };
}

// What each page at `addresses` fetches, file by file, as a web server sends it.
async function PrintPageWeights(server, addresses) {
    for (const address of addresses) {
        const files = await PageWeight(server, address);
        console.log(`\n${address || "index.html"}`);
        for (const file of files) {
            console.log(
                `  ${file.file.padEnd(44)} ${kb(file.raw).padStart(9)} raw ${kb(file.gzip).padStart(9)} gzip ${kb(file.brotli).padStart(9)} brotli`,
            );
        }
        const sum = (key) => files.reduce((total, file) => total + file[key], 0);
        console.log(
            `  ${"total".padEnd(44)} ${kb(sum("raw")).padStart(9)} raw ${kb(sum("gzip")).padStart(9)} gzip ${kb(sum("brotli")).padStart(9)} brotli`,
        );
    }
}

// The report's opening, with the CPU as it is and slowed 4 × as an old school laptop's.
async function PrintReportOpening(testServer) {
    for (const slowdown of [1, 4]) {
        const report = await ReportOpening(testServer, slowdown);
        const cpu = slowdown > 1 ? `, the CPU slowed ${slowdown} ×` : "";
        console.log(
            `\nthe lesson's report after 500 tasks (${report.rows} rows of tasks${cpu}), from the link's click (goal: painted within ${slowdown > 1 ? 100 : 50} ms)`,
        );
        const opened = report.times.map((time) => time.took);
        const all = report.times.map((time) => time.all);
        console.log(
            `  opened: median ${Median(opened).toFixed(1)} ms, max ${Math.max(...opened).toFixed(1)} ms`,
        );
        console.log(
            `  painted, its first frame done: median ${Median(all).toFixed(1)} ms, max ${Math.max(...all).toFixed(1)} ms`,
        );
    }
}

// The class page on 30 pupils' files of 300 tasks each (a file keeps the last 300), each task with
// a wrong and a right common denominator: one lesson played through the test module's calls and
// saved, then given 30 pupils' names and sessions. Timed from the picker's change to the class's
// table, chart and lists laid out, which the next frame paints.
async function ClassOpening(testServer, siteServer) {
    const context = await LaunchChromium();
    const trainer = await TTrainerPage.Open(context, testServer, "sumtrainer", {
        tasks: Array.from({ length: 301 }, () => [2, 3, 3, 4]),
    });
    const clicks = WrongThenRight(await trainer.Keys());
    const lesson = await trainer.Page.evaluate((clicks) => {
        const call = (name, types = [], values = []) =>
            globalThis.trainerTestModule.ccall(name, "string", types, values);
        for (let task = 0; task < 300; ++task) {
            for (const name of clicks) call("TrainerClick", ["string"], [name]);
        }
        return JSON.parse(
            call(
                "TrainerReportFile",
                ["number", "string", "string", "string", "string"],
                [1, "Ученик", "5б", "2027-01-15", "09:15"],
            ),
        ).text;
    }, clicks);
    await trainer.Close();
    const folder = mkdtempSync(path.join(tmpdir(), "bench-class-"));
    const files = Array.from({ length: 30 }, (_, index) => {
        const file = path.join(folder, `итоги-${index}.csv`);
        writeFileSync(
            file,
            lesson
                .replace(/\r\nУченик;[^\r]*\r\n/, `\r\nУченик;Ученик ${index}\r\n`)
                .replace(/\r\nСеанс;[^\r]*\r\n/, `\r\nСеанс;s-${index}\r\n`),
        );
        return file;
    });
    const times = [];
    const page = await context.newPage();
    for (let round = 0; round < 10; ++round) {
        await page.goto(`${siteServer.url}class/`);
        await page.waitForSelector("html[data-ready]");
        const shown = page.evaluate(
            () =>
                new Promise((resolve) => {
                    let started = 0;
                    document.addEventListener("change", () => (started = performance.now()), {
                        capture: true,
                    });
                    const check = () => {
                        if (
                            document.querySelectorAll("table.class-pupils tbody tr").length === 30
                        ) {
                            void document.body.offsetHeight;
                            resolve(performance.now() - started);
                        } else {
                            requestAnimationFrame(check);
                        }
                    };
                    check();
                }),
        );
        await page.locator("#class-files").setInputFiles(files);
        times.push(await shown);
    }
    await context.close();
    rmSync(folder, { recursive: true, force: true });
    return { times, bytes: Buffer.byteLength(lesson) };
}

const server = await StartServer();
const testServer = await StartServer({ overlay: kTestModule });
const timedServer = await StartServer({ timed: true });
// The picture page shows the board's SVG as an image, the way a page shows a picture; a program's
// page carries the same drawing within it.
const pictureServer = await StartServer({
    overlay: path.join(kBenchPages, "pages"),
    files: { "picture/board.svg": path.join(kSourceRoot, "assets/board.svg") },
    timed: true,
});
const againstServer = kAgainst ? await StartServer({ base: kAgainst, timed: true }) : null;
const windowServer = await StartServer({
    files: {
        "window/index.html": await WindowPage(server),
        "window/manifest.webmanifest": path.join(kSite, "sumtrainer/manifest.webmanifest"),
    },
    timed: true,
});
try {
    // TRACE names a folder: one start of each page, cold and returning, traced by Chromium itself
    // (a trace slows every step: it shows the order and the shares, not the figures), and no
    // other figures.
    if (process.env.TRACE) {
        mkdirSync(process.env.TRACE, { recursive: true });
        for (const returning of [false, true]) {
            for (const [name, at, address] of [
                ["sumtrainer", timedServer, "sumtrainer/"],
                ["window", windowServer, "window/"],
                ["picture", pictureServer, "picture/"],
            ]) {
                const trace = path.resolve(
                    process.env.TRACE,
                    `${name}-${returning ? "returning" : "cold"}.json`,
                );
                const report = await TimeToShown(at, address, { returning, trace });
                console.log(`${path.basename(trace)}: ${JSON.stringify(report)}`);
            }
        }
        process.exit(0);
    }
    console.log(`bench/web/run on ${new Date().toISOString().slice(0, 16).replace("T", " ")} UTC`);
    // ONLY=report times the lesson's report alone, unslowed and slowed, beside what the pupil's
    // page fetches, and nothing else.
    if (process.env.ONLY === "report") {
        await PrintPageWeights(server, ["sumtrainer/"]);
        await PrintReportOpening(testServer);
        process.exit(0);
    }
    console.log("\nwhat each page fetches (its service worker then keeps the whole site)");
    await PrintPageWeights(server, ["sumtrainer/", "difftrainer/", "class/", ""]);

    // The first visit then keeps every file of the site.
    const site = [];
    const walk = (folder) => {
        for (const entry of readdirSync(folder, { withFileTypes: true })) {
            const full = path.join(folder, entry.name);
            if (entry.isDirectory()) walk(full);
            else if (!/\.(gz|br)$/.test(entry.name)) site.push(readFileSync(full));
        }
    };
    walk(kSite);
    const raw = site.reduce((total, content) => total + content.length, 0);
    const gzip = site.reduce((total, content) => total + gzipSync(content, { level: 9 }).length, 0);
    console.log(
        `\nthe whole site, as the service worker keeps it: ${site.length} files, ${kb(raw)} raw, ${kb(gzip)} gzip`,
    );

    // The machine's speed drifts from round to round; the quartiles show by how much, and the
    // ratio within each round, the pages timed one after the other, leaves the drift out.
    const spread = (values) =>
        `quartiles ${Quantile(values, 0.25).toFixed(0)}–${Quantile(values, 0.75).toFixed(0)}`;
    const within = (times, baseline) =>
        Median(times.map((time, round) => time / baseline[round])).toFixed(2);
    const StartRounds = async (rounds, returning) => {
        const reports = [];
        const picture = [];
        const window = [];
        const against = [];
        for (let round = 0; round < rounds; ++round) {
            if (againstServer) {
                against.push(await TimeToShown(againstServer, "sumtrainer/", { returning }));
            }
            reports.push(await TimeToShown(timedServer, "sumtrainer/", { returning }));
            picture.push((await TimeToShown(pictureServer, "picture/", { returning })).painted);
            window.push((await TimeToShown(windowServer, "window/", { returning })).painted);
        }
        return {
            reports,
            trainer: reports.map((report) => report.painted),
            picture,
            window,
            against,
        };
    };
    const PrintStart = ({ reports, trainer, picture, window, against }, names) => {
        const line = (name, text) => console.log(`  ${name.padEnd(33)}${text}`);
        line(
            names[0],
            `${Median(trainer).toFixed(1)} ms (${(Median(trainer) / Median(picture)).toFixed(2)}), ${spread(trainer)}`,
        );
        line(names[1], `${Median(picture).toFixed(1)} ms, ${spread(picture)}`);
        line(
            names[2],
            `${Median(window).toFixed(1)} ms (${(Median(window) / Median(picture)).toFixed(2)}), ${spread(window)}`,
        );
        line(
            "the ratio within a round",
            `sumtrainer ${within(trainer, picture)}, the window alone ${within(window, picture)} of the picture;`,
        );
        line("", `sumtrainer ${within(trainer, window)} of the window alone`);
        Phases(reports);
        if (against.length) {
            const before = against.map((report) => report.painted);
            line(
                "the build AGAINST names",
                `${Median(before).toFixed(1)} ms, ${spread(before)}, ${within(before, window)} of the window alone;`,
            );
            line("", `sumtrainer ${within(trainer, before)} of it within a round`);
            Phases(against);
        }
    };

    console.log(
        `\nnavigation to first shown, median of ${kRounds} rounds taken in turn, cold each time`,
    );
    PrintStart(await StartRounds(kRounds, false), [
        "sumtrainer, the first task",
        "the picture alone (baseline)",
        "the window alone, no program",
    ]);
    console.log(
        `\nnavigation to first shown on the second visit, median of ${kReturningRounds} rounds taken in turn`,
    );
    PrintStart(await StartRounds(kReturningRounds, true), [
        "sumtrainer, from its worker",
        "the picture alone, HTTP cache",
        "the window alone, HTTP cache",
    ]);

    console.log("\na key press: the click's handler, the module and the page's style and layout");
    const presses = await KeyPresses(testServer);
    for (const [kind, durations] of Object.entries(presses)) {
        console.log(
            `  ${kind.padEnd(24)} median ${Median(durations).toFixed(2)} ms, max ${Math.max(...durations).toFixed(2)} ms`,
        );
    }

    console.log(
        "\na check's handlers, the view's and the learning platform's link's, with a platform's API and without",
    );
    const [platform, alone] = [
        await ChecksWithPlatform(testServer, true),
        await ChecksWithPlatform(testServer, false),
    ];
    console.log(
        `  with the API    median ${Median(platform).toFixed(2)} ms, max ${Math.max(...platform).toFixed(2)} ms`,
    );
    console.log(
        `  without         median ${Median(alone).toFixed(2)} ms, max ${Math.max(...alone).toFixed(2)} ms`,
    );
    console.log(
        `  the platform adds ${(Median(platform) - Median(alone)).toFixed(2)} ms to a check (median)`,
    );

    await PrintReportOpening(testServer);

    const group = await ClassOpening(testServer, server);
    console.log(
        `\nthe class page on 30 files of 300 tasks (${kb(group.bytes)} each), from the files chosen to the class laid out (goal: 300 ms)`,
    );
    console.log(
        `  median ${Median(group.times).toFixed(1)} ms, max ${Math.max(...group.times).toFixed(1)} ms`,
    );
} finally {
    await server.stop();
    await testServer.stop();
    await timedServer.stop();
    await pictureServer.stop();
    await windowServer.stop();
    await againstServer?.stop();
    rmSync(kCopies, { recursive: true, force: true });
}
