// The site as it ships: both pages and the index, offline after the first visit, installable,
// accessible by axe-core's rules, within its Content-Security-Policy, scaled to a small screen,
// and "Закрыть" ending the program with a way to start again.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import { LaunchChromium, require } from "./lib/chromium.mjs";
import {
    kPrograms,
    kSite,
    kSourceRoot,
    kWebBuild,
    StartServer,
    TTrainerPage,
} from "./lib/trainer.mjs";

// The design's texts, as the design itself printed them for the site's build.
const kFacts = JSON.parse(readFileSync(path.join(kWebBuild, "site-facts.json"), "utf8"));

let browser;
let server;

before(async () => {
    server = await StartServer();
    browser = await LaunchChromium();
});

after(async () => {
    await browser?.close();
    await server?.stop();
});

describe("each program's page", () => {
    for (const program of kPrograms) {
        test(`${program}: the window's caption, its frame, the icon and the manifest`, async () => {
            const trainer = await TTrainerPage.Open(browser, server, program);
            const page = trainer.Page;
            const board = kFacts.boards[await page.getAttribute("html", "data-operation")];
            assert.ok(board, "the page names an operation of the design");
            assert.equal(await page.title(), kFacts.caption);
            assert.equal(await page.locator("h1").textContent(), kFacts.caption);
            assert.equal(await trainer.Text("GroupBox1"), board);
            const shown = await trainer.Shown();
            assert.equal(shown.Lbl_zad.text, "1");
            assert.match(shown.Lbl_ch1.text, /^[0-9]+$/);
            const links = await page.evaluate(() =>
                [...document.querySelectorAll("link[rel~=icon], link[rel=manifest]")].map(
                    (link) => link.href,
                ),
            );
            for (const link of links) {
                const response = await page.request.get(link);
                assert.equal(response.status(), 200, link);
            }
            const manifest = await (
                await page.request.get(`${server.url}${program}/manifest.webmanifest`)
            ).json();
            assert.deepEqual(
                [manifest.name, manifest.short_name, manifest.description],
                [
                    board,
                    program,
                    `${kFacts.caption}: ${board.charAt(0).toLowerCase()}${board.slice(1)}`,
                ],
            );
            assert.equal(manifest.display, "standalone");
            assert.ok(manifest.icons.some((icon) => icon.sizes === "256x256"));
            assert.deepEqual(trainer.Problems, []);
            await trainer.Close();
        });
    }
});

test("the worker's page of a file it cannot have a sound copy of is titled with the design's caption", () => {
    const worker = readFileSync(path.join(kSite, "sw.js"), "utf8");
    const titles = [...worker.matchAll(/<title>([^<]*)<\/title>/g)].map((found) => found[1]);
    assert.deepEqual(titles, [kFacts.caption]);
});

test("the index: the design's caption and each program by its frame's caption", async () => {
    const page = await browser.newPage();
    await page.goto(server.url);
    assert.equal(await page.title(), kFacts.caption);
    assert.equal(await page.locator("h1").textContent(), kFacts.caption);
    const links = await page
        .locator("a")
        .evaluateAll((anchors) =>
            anchors.map((anchor) => [anchor.getAttribute("href"), anchor.textContent.trim()]),
        );
    assert.deepEqual(links, [
        ["sumtrainer/", kFacts.boards.add],
        ["difftrainer/", kFacts.boards.subtract],
        ["class/", "Итоги класса"],
    ]);
    await page.close();
});

test("every page allows only the site's own files and WebAssembly", () => {
    for (const page of [
        "index.html",
        "sumtrainer/index.html",
        "difftrainer/index.html",
        "class/index.html",
    ]) {
        const html = readFileSync(path.join(kSite, page), "utf8");
        const policy = html.match(/http-equiv="Content-Security-Policy" content="([^"]+)"/)?.[1];
        assert.ok(policy, `${page} has a policy`);
        assert.match(policy, /default-src 'self'/);
        assert.match(policy, /script-src 'self' 'wasm-unsafe-eval'(;|$)/);
        assert.doesNotMatch(policy, /'unsafe-inline'|'unsafe-eval'|https?:|\*/);
        assert.doesNotMatch(html, /<script(?![^>]*\bsrc=)[^>]*>/, `${page} has no inline script`);
        assert.doesNotMatch(html, /\son[a-z]+=/, `${page} has no inline handler`);
        assert.doesNotMatch(html, /\sstyle=/, `${page} has no inline style attribute`);
        // A program's page and the class page carry their stylesheet; the policy allows that one
        // by its hash.
        const styles = [...html.matchAll(/<style>([^]*?)<\/style>/g)].map(([, style]) => style);
        const allowed =
            policy
                .match(/style-src 'self'((?: 'sha256-[^']+')*)(;|$)/)?.[1]
                .trim()
                .split(" ")
                .filter(Boolean) ?? [];
        const hashes = styles.map(
            (style) => `'sha256-${createHash("sha256").update(style).digest("base64")}'`,
        );
        assert.deepEqual(allowed, hashes, `${page} allows exactly the styles it carries`);
        assert.equal(
            styles.length,
            page.includes("trainer/") || page.startsWith("class/") ? 1 : 0,
            `${page} carries the style a program's page needs`,
        );
    }
});

test("offline: after the first visit both pages, the class page and the index load with the network off", async () => {
    const context = await LaunchChromium();
    try {
        const first = await TTrainerPage.Open(context, server, "sumtrainer");
        // Bounded in the page, so that a worker that never becomes active fails the test at once.
        const active = await first.Page.evaluate(
            (milliseconds) =>
                Promise.race([
                    navigator.serviceWorker.ready.then(() => true),
                    new Promise((resolve) => setTimeout(() => resolve(false), milliseconds)),
                ]),
            15000,
        );
        assert.ok(
            active,
            "waited 15000 ms for the site's service worker to become active (navigator.serviceWorker.ready)",
        );
        await context.setOffline(true);
        for (const program of kPrograms) {
            const page = await context.newPage();
            await page.goto(`${server.url}${program}/`);
            await page.waitForSelector("html[data-state=running]", { timeout: 15000 });
            assert.equal(await page.locator('[data-name="Lbl_zad"] .shown').textContent(), "1");
            await page.reload();
            await page.waitForSelector("html[data-state=running]", { timeout: 15000 });
        }
        const index = await context.newPage();
        await index.goto(server.url);
        assert.equal(await index.locator("a").count(), 3);
        // The class page with its own module, ready to read files.
        const group = await context.newPage();
        await group.goto(`${server.url}class/`);
        await group.waitForSelector("html[data-ready]", { timeout: 15000 });
        assert.equal(await group.locator("#class-files").isEnabled(), true);
    } finally {
        await context.close();
    }
});

describe("accessibility", () => {
    const axe = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
    const pages = [
        { name: "the index", address: "" },
        ...kPrograms.map((program) => ({ name: program, address: `${program}/` })),
        { name: "the class page", address: "class/" },
    ];
    for (const { name, address } of pages) {
        test(`axe-core finds no violation on ${name}`, async () => {
            const page = await browser.newPage();
            await page.goto(`${server.url}${address}`);
            if (address) {
                await page.waitForSelector("html[data-state=running]");
            }
            // Evaluated by the test's own channel, which the page's policy does not govern.
            await page.evaluate(axe);
            const result = await page.evaluate(() => globalThis.axe.run(document));
            assert.deepEqual(
                result.violations.map(
                    (violation) =>
                        `${violation.id}: ${violation.nodes.map((node) => node.target).join(" ")}`,
                ),
                [],
            );
            await page.close();
        });
    }

    test("the keys are named by digit or deed inside their group; hidden groups are not read", async () => {
        const trainer = await TTrainerPage.Open(browser, server, "sumtrainer");
        const page = trainer.Page;
        const group = page.getByRole("group", { name: "НОД" });
        for (const name of ["0", "5", "9", "стереть", "проверка"]) {
            assert.equal(await group.getByRole("button", { name, exact: true }).count(), 1, name);
        }
        assert.equal(await page.getByRole("group", { name: "1 множитель" }).count(), 0);
        assert.equal(await page.getByRole("button", { name: "Далее" }).count(), 1);
        assert.equal(await page.getByRole("img", { name: "ученик у доски" }).count(), 1);
        let snapshot = await page.locator("main").ariaSnapshot();
        assert.match(snapshot, /плюс/);
        assert.match(snapshot, /равно/);
        assert.match(snapshot, /задания: 1/);
        assert.match(snapshot, /ошибки: 0/);
        // A verdict is read with the step it belongs to; an empty one says nothing.
        assert.doesNotMatch(snapshot, /НОД: /);
        await group.getByRole("button", { name: "проверка" }).click();
        await trainer.CloseBox();
        await group.getByRole("button", { name: "5", exact: true }).click();
        await group.getByRole("button", { name: "проверка" }).click();
        snapshot = await page.locator("main").ariaSnapshot();
        assert.match(snapshot, /НОД: ошибка/);
        assert.match(snapshot, /ошибки: 1/);
        await trainer.Close();
    });
});

test("the board's picture, which the page carries, is drawn as assets/board.svg draws", async (t) => {
    // At the window's own size, where the picture stands on whole pixels.
    const context = await LaunchChromium({ viewport: { width: 895, height: 391 } });
    t.after(() => context.close());
    const trainer = await TTrainerPage.Open(context, server, "sumtrainer");
    const picture = trainer.Page.locator(".control.image");
    const { width, height } = await picture.boundingBox();
    // Only the picture: the fractions and the keys stand over it.
    await trainer.Page.evaluate(() => {
        for (const control of document.querySelectorAll(".stage .control")) {
            control.style.visibility = control.matches(".image") ? "visible" : "hidden";
        }
    });
    const drawn = await picture.screenshot();
    const blank = await context.newPage();
    const file = readFileSync(path.join(kSourceRoot, "assets/board.svg")).toString("base64");
    await blank.setContent(
        `<body style="margin: 0"><img src="data:image/svg+xml;base64,${file}" style="display: block; width: ${width}px; height: ${height}px"></body>`,
    );
    await blank.locator("img").evaluate((image) => image.decode());
    const shown = await blank.locator("img").screenshot();
    // The share of pixels whose colour differs by more than an edge's smoothing may.
    const apart = await blank.evaluate(
        async (pictures) => {
            const [one, other] = await Promise.all(
                pictures.map(async (bytes) => {
                    const bitmap = await createImageBitmap(
                        new Blob([Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0))], {
                            type: "image/png",
                        }),
                    );
                    const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext(
                        "2d",
                    );
                    context.drawImage(bitmap, 0, 0);
                    return context.getImageData(0, 0, bitmap.width, bitmap.height);
                }),
            );
            if (one.width !== other.width || one.height !== other.height) {
                return `${one.width} × ${one.height} against ${other.width} × ${other.height}`;
            }
            let differing = 0;
            for (let at = 0; at < one.data.length; at += 4) {
                const difference = Math.max(
                    ...[0, 1, 2].map((channel) =>
                        Math.abs(one.data[at + channel] - other.data[at + channel]),
                    ),
                );
                if (difference > 48) ++differing;
            }
            return differing / (one.width * one.height);
        },
        [drawn.toString("base64"), shown.toString("base64")],
    );
    assert.equal(typeof apart, "number", `the picture is ${apart}`);
    assert.ok(
        apart < 0.005,
        `${(apart * 100).toFixed(2)} % of the picture's pixels differ from the file's drawing`,
    );
});

test("on a phone held sideways the whole window scales down to fit, keeping its proportions, and answers touches; on a larger screen it grows", async (t) => {
    const phone = await LaunchChromium({
        hasTouch: true,
        isMobile: true,
        deviceScaleFactor: 3,
        viewport: { width: 740, height: 360 },
    });
    t.after(() => phone.close());
    const trainer = await TTrainerPage.Open(phone, server, "difftrainer");
    const box = await trainer.Page.locator(".stage").boundingBox();
    assert.ok(
        box.x >= 0 && box.y >= 0 && box.x + box.width <= 740.5 && box.y + box.height <= 360.5,
        JSON.stringify(box),
    );
    assert.ok(Math.abs(box.width / box.height - 895 / 359) < 0.01);
    assert.ok(Math.abs(box.width - 740) < 1);
    // A finger's tap works a key where it is drawn, and takes no focus.
    const keys = await trainer.Test("TrainerTestKeys").catch(() => null);
    assert.equal(keys, null, "the shipped module offers no test functions");
    const tap = async (name) => {
        const key = await trainer.Page.locator(`[data-name="${name}"]`).boundingBox();
        await trainer.Page.touchscreen.tap(key.x + key.width / 2, key.y + key.height / 2);
    };
    await tap("SpeedButton33");
    await tap("SpeedButton34");
    assert.equal(await trainer.Text("Lbl_zn3"), "12");
    await tap("Btn_dal");
    assert.equal(await trainer.Text("Lbl_zad"), "2");
    assert.equal(await trainer.Page.evaluate(() => document.activeElement === document.body), true);
    await trainer.Page.setViewportSize({ width: 1280, height: 800 });
    // The page fits the window anew when the browser tells it of the resize, which may come later.
    // On the larger screen it grows to fill its width.
    await trainer.Page.waitForFunction(
        () => document.querySelector(".stage").getBoundingClientRect().width > 1279,
    );
    const large = await trainer.Page.locator(".stage").boundingBox();
    assert.ok(
        Math.abs(large.width - 1280) < 1 && Math.abs(large.height - (1280 * 359) / 895) < 1,
        JSON.stringify(large),
    );
    // Centred above the line the page keeps under it (32 px), on whole device pixels.
    assert.ok(
        Math.abs(large.x) < 1 && Math.abs(large.y - (800 - 32 - large.height) / 2) < 1,
        JSON.stringify(large),
    );
    assert.deepEqual(trainer.Problems, []);
});

test("crisp at any device pixel ratio: the window stands on whole device pixels", async () => {
    for (const ratio of [1, 1.25, 1.5, 2, 3]) {
        const screen = await LaunchChromium({
            deviceScaleFactor: ratio,
            viewport: { width: 1001, height: 601 },
        });
        try {
            const trainer = await TTrainerPage.Open(screen, server, "sumtrainer");
            const box = await trainer.Page.locator(".stage").evaluate((stage) =>
                stage.getBoundingClientRect().toJSON(),
            );
            for (const side of ["x", "y"]) {
                const devicePixels = box[side] * ratio;
                // Layout keeps places in 64ths of a pixel.
                assert.ok(
                    Math.abs(devicePixels - Math.round(devicePixels)) <= 0.05,
                    `ratio ${ratio}: ${side} ${box[side]}`,
                );
            }
            assert.deepEqual(trainer.Problems, []);
        } finally {
            await screen.close();
        }
    }
});

test("Закрыть in a browser tab ends the program and offers to start it again", async () => {
    const trainer = await TTrainerPage.Open(browser, server, "sumtrainer");
    const page = trainer.Page;
    await trainer.Click("SpeedButton3");
    await page.waitForSelector("html[data-state=closed]");
    assert.equal(await page.locator(".stage").count(), 0);
    assert.equal(await page.getByText("Программа закрыта.").count(), 1);
    // The report shown above it was not saved: the page asks first (web.report tells more).
    const asked = [];
    page.once("dialog", (question) => {
        asked.push(question.message());
        void question.accept();
    });
    await page.getByRole("button", { name: "Начать снова" }).click();
    await trainer.WaitRunning();
    assert.deepEqual(asked, ["Итоги занятия не сохранены и пропадут. Начать снова?"]);
    assert.equal(await trainer.Text("Lbl_zad"), "1");
    assert.deepEqual(trainer.Problems, []);
    await trainer.Close();
});

test("Закрыть in a window the page may close closes it once its report is saved", async () => {
    const opener = await browser.newPage();
    await opener.goto(server.url);
    const [popup] = await Promise.all([
        opener.waitForEvent("popup"),
        opener.evaluate((address) => window.open(address), `${server.url}sumtrainer/`),
    ]);
    await popup.waitForSelector("html[data-state=running]");
    // A window holding a report not saved stays open (web.report); saved, nothing is lost.
    await popup.getByRole("link", { name: "Итоги занятия" }).click();
    const report = popup.locator("dialog.report-dialog[open] section.report");
    await Promise.all([
        popup.waitForEvent("download"),
        report.getByRole("button", { name: "Сохранить", exact: true }).click(),
    ]);
    await report.getByRole("button", { name: "Вернуться к задаче" }).click();
    const box = await popup.locator('[data-name="SpeedButton3"]').boundingBox();
    const closed = popup.waitForEvent("close");
    // The window may close before the click has been told it was taken, which ends the click too.
    await popup.mouse.click(box.x + box.width / 2, box.y + box.height / 2).catch((error) => {
        if (!popup.isClosed()) throw error;
    });
    await closed;
    await opener.close();
});

test("a page whose module cannot be had says that the program did not start", async (t) => {
    // A browser of its own: the others' service worker would hand the page the module it keeps.
    const fresh = await LaunchChromium();
    t.after(() => fresh.close());
    const page = await fresh.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(String(error)));
    await page.route("**/app/trainer.*wasm", (route) => route.fulfill({ status: 404, body: "" }));
    await page.goto(`${server.url}sumtrainer/`);
    await page.waitForSelector("html[data-state=failed]");
    // Shown, although the page holds its frames back until it has started.
    await page
        .getByText(/^Программа не запустилась: /)
        .waitFor({ state: "visible", timeout: 5000 });
    assert.equal(await page.locator(".stage").count(), 0);
    assert.equal(errors.length, 1);
});
