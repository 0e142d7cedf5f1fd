// The browser edition's figures, measured in Debian's headless Chromium on this machine.
import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

import { LaunchChromium } from "../../web/tests/lib/chromium.mjs";
import { kSite, kTestModule, TTrainerPage } from "../../web/tests/lib/trainer.mjs";

const kRounds = Number(process.env.ROUNDS ?? 20);
const kBenchPages = path.dirname(fileURLToPath(import.meta.url));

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

// The site as a plain static web server sends it, from memory, with the files of `overlay` in
// place of the site's own; web/tools/serve is simpler and slower, and would time itself.
async function StartServer({ overlay } = {}) {
    const files = new Map();
    const server = http.createServer((request, response) => {
        let file = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        if (file.endsWith("/")) file += "index.html";
        const found = [overlay, kSite].filter(Boolean).map((root) => path.join(root, file)).find((candidate) => existsSync(candidate) && statSync(candidate).isFile());
        if (!found) {
            response.writeHead(404).end();
            return;
        }
        if (!files.has(found)) files.set(found, readFileSync(found));
        response.writeHead(200, { "Content-Type": kTypes[path.extname(found)] ?? "application/octet-stream", "Cache-Control": "no-cache" });
        response.end(files.get(found));
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        stop: () => new Promise((resolve) => server.close(resolve)),
    };
}

function Median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

// What a page fetches, file by file, and each file compressed as a server sends it: gzip at its
// highest level (brotli beside it). The picture and the fonts are compressed already.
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
    const files = [...fetched].map((file) => (file.endsWith("/") ? `${file}index.html` : file)).sort();
    return files.map((file) => {
        const content = readFileSync(path.join(kSite, file));
        return {
            file,
            raw: content.length,
            gzip: gzipSync(content, { level: 9 }).length,
            brotli: brotliCompressSync(content, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
        };
    });
}

// From navigation to the moment the last text of the first task, or the picture, was painted:
// the render times that Chromium's element timing gives every element marked for it. Nothing is
// asked of the page while it starts: playwright's selectors would put their own script into it,
// 10 ms of the page's one thread, right while the trainer builds its form. The entries are kept
// by the browser, so they are read once the page is surely done.
async function TimeToShown(server, address) {
    const context = await LaunchChromium();
    const page = await context.newPage();
    await page.goto(`${server.url}${address}`);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    if (address.includes("trainer")) {
        await page.waitForSelector("html[data-state=running]");
    }
    const painted = await page.evaluate(
        () =>
            new Promise((resolve) => {
                const entries = [];
                new PerformanceObserver((list) => entries.push(...list.getEntries())).observe({ type: "element", buffered: true });
                // Two frames after the page is ready, every element timed so far has been painted.
                requestAnimationFrame(() =>
                    requestAnimationFrame(() =>
                        setTimeout(() => resolve(Math.max(...entries.map((entry) => entry.renderTime || entry.loadTime))), 50),
                    ),
                );
            }),
    );
    await context.close();
    return painted;
}

async function KeyPresses(server) {
    const context = await LaunchChromium();
    // 2/3 + 3/4 each round: "Сброс" brings the same task again.
    const draws = Array.from({ length: 32 }, () => [0, 1, 1, 2]).flat();
    const trainer = await TTrainerPage.Open(context, server, "sumtrainer", { draws });
    const kinds = {};
    const time = async (kind, action) => {
        await trainer.Page.evaluate(() => performance.clearMeasures());
        await action();
        const [measure] = await trainer.Page.evaluate(() =>
            performance.getEntriesByType("measure").map((entry) => entry.duration),
        );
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

const server = await StartServer();
const testServer = await StartServer({ overlay: kTestModule });
const pictureServer = await StartServer({ overlay: kBenchPages });
try {
    console.log(`bench/web/run on ${new Date().toISOString().slice(0, 16).replace("T", " ")} UTC`);
    console.log("\nwhat each page fetches (its service worker then keeps the whole site)");
    for (const address of ["sumtrainer/", "difftrainer/", ""]) {
        const files = await PageWeight(server, address);
        console.log(`\n${address || "index.html"}`);
        for (const file of files) {
            console.log(`  ${file.file.padEnd(44)} ${kb(file.raw).padStart(9)} raw ${kb(file.gzip).padStart(9)} gzip ${kb(file.brotli).padStart(9)} brotli`);
        }
        const sum = (key) => files.reduce((total, file) => total + file[key], 0);
        console.log(`  ${"total".padEnd(44)} ${kb(sum("raw")).padStart(9)} raw ${kb(sum("gzip")).padStart(9)} gzip ${kb(sum("brotli")).padStart(9)} brotli`);
    }

    // The first visit then keeps every file of the site.
    const site = [];
    const walk = (folder) => {
        for (const entry of readdirSync(folder, { withFileTypes: true })) {
            const full = path.join(folder, entry.name);
            if (entry.isDirectory()) walk(full);
            else site.push(readFileSync(full));
        }
    };
    walk(kSite);
    const raw = site.reduce((total, content) => total + content.length, 0);
    const gzip = site.reduce((total, content) => total + gzipSync(content, { level: 9 }).length, 0);
    console.log(`\nthe whole site, as the service worker keeps it: ${site.length} files, ${kb(raw)} raw, ${kb(gzip)} gzip`);

    const trainer = [];
    const picture = [];
    for (let round = 0; round < kRounds; ++round) {
        trainer.push(await TimeToShown(server, "sumtrainer/"));
        picture.push(await TimeToShown(pictureServer, "picture/"));
    }
    console.log(`\nnavigation to first shown, median of ${kRounds} rounds taken in turn, cold each time`);
    console.log(`  sumtrainer, the first task       ${Median(trainer).toFixed(1)} ms (${(Median(trainer) / Median(picture)).toFixed(2)})`);
    console.log(`  the picture alone (baseline)     ${Median(picture).toFixed(1)} ms`);

    console.log("\na key press: the click's handler, the module and the page's style and layout");
    const presses = await KeyPresses(testServer);
    for (const [kind, durations] of Object.entries(presses)) {
        console.log(`  ${kind.padEnd(24)} median ${Median(durations).toFixed(2)} ms, max ${Math.max(...durations).toFixed(2)} ms`);
    }
} finally {
    await server.stop();
    await testServer.stop();
    await pictureServer.stop();
}
