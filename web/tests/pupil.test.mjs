// What a pupil meets around the form: fresh tasks at every load of the page, a box that closes by
// its keys wherever the focus went, no browser menu on the window, and a page that keeps nothing
// per click however long the lesson.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { LaunchChromium } from "./lib/chromium.mjs";
import { StartServer, TTrainerPage } from "./lib/trainer.mjs";

let browser;
let server;
let testServer;

before(async () => {
    server = await StartServer();
    testServer = await StartServer({ testModule: true });
    browser = await LaunchChromium();
});

after(async () => {
    await browser?.close();
    await server?.stop();
    await testServer?.stop();
});

// The first three tasks a load of the page draws, as the page shows them.
async function FirstTasks(trainer) {
    const tasks = [];
    for (let task = 0; task < 3; ++task) {
        const shown = await trainer.Shown();
        tasks.push(
            ["Lbl_ch1", "Lbl_zn1", "Lbl_ch2", "Lbl_zn2"].map((name) => shown[name].text).join(" "),
        );
        await trainer.Click("Btn_dal");
    }
    return tasks;
}

describe("fresh tasks at every load", () => {
    test("many loads repeat a first task no more often than chance, and never the first three", async () => {
        // A first task of sumtrainer is one of 177,446, two loads agreeing with chance 6.3e-6
        // (exercise_tests' FreshDraws computes it from the drawing rules): among 60 loads a repeated
        // first task is expected 0.011 times, two of them with chance below 1e-4. Three tasks in
        // a row agree by chance about 1e-16 of the time: any repeat is a repeated seed.
        const kLoads = 60;
        const page = await browser.newPage();
        const trainer = new TTrainerPage(page, "sumtrainer");
        const firsts = new Map();
        const sequences = new Set();
        for (let load = 0; load < kLoads; ++load) {
            await (load ? page.reload() : page.goto(`${server.url}sumtrainer/`));
            await trainer.WaitRunning();
            const tasks = await FirstTasks(trainer);
            firsts.set(tasks[0], (firsts.get(tasks[0]) ?? 0) + 1);
            sequences.add(tasks.join(" | "));
        }
        const pairs = [...firsts.values()].reduce(
            (sum, count) => sum + (count * (count - 1)) / 2,
            0,
        );
        console.log(
            `${kLoads} loads: ${firsts.size} distinct first tasks, ${pairs} pairs of loads with the same one, ${sequences.size} distinct first three`,
        );
        assert.ok(pairs <= 1, `${pairs} pairs of loads drew the same first task`);
        assert.equal(sequences.size, kLoads);
        assert.deepEqual(trainer.Problems, []);
        await page.close();
    });

    test("with the page's clocks pinned, two loads still draw different tasks", async () => {
        const drawn = [];
        for (let load = 0; load < 2; ++load) {
            const context = await LaunchChromium();
            try {
                const page = await context.newPage();
                await page.addInitScript(() => {
                    performance.now = () => 100;
                    Date.now = () => 1700000000000;
                });
                const trainer = new TTrainerPage(page, "sumtrainer");
                await page.goto(`${server.url}sumtrainer/`);
                await trainer.WaitRunning();
                drawn.push((await FirstTasks(trainer)).join(" | "));
            } finally {
                await context.close();
            }
        }
        assert.notEqual(drawn[0], drawn[1]);
    });
});

describe("a box closes by its keys wherever the focus is", () => {
    const spots = {
        "its OK button": async () => {},
        "its text": async (page) => page.locator("dialog.box .box-text").click(),
        "its title": async (page) => page.locator("dialog.box .box-title").click(),
        "the backdrop": async (page) => page.mouse.click(3, 3),
    };
    for (const key of ["Enter", "Space", "Escape"]) {
        test(`${key}, after a click on each part of the box`, async () => {
            const trainer = await TTrainerPage.Open(browser, testServer, "sumtrainer", {
                tasks: [[2, 3, 3, 4]],
            });
            for (const [spot, click] of Object.entries(spots)) {
                await trainer.Check(1);
                assert.equal((await trainer.Box())?.text, "Не записан НОД", spot);
                await click(trainer.Page);
                assert.ok(await trainer.Box(), `the box stays open after a click on ${spot}`);
                await trainer.Page.keyboard.press(key);
                await trainer.Page.waitForFunction(
                    () => !document.querySelector("dialog.box").open,
                    null,
                    { timeout: 5000 },
                );
            }
            // The trainer takes clicks again.
            await trainer.Type(1, "12");
            assert.equal(await trainer.Text("Lbl_zn3"), "12");
            assert.deepEqual(trainer.Problems, []);
            await trainer.Close();
        });
    }
});

test("no browser menu on the trainer's window", async () => {
    const trainer = await TTrainerPage.Open(browser, server, "difftrainer");
    const page = trainer.Page;
    await page.evaluate(() => {
        globalThis.menus = [];
        document.addEventListener("contextmenu", (event) =>
            globalThis.menus.push(event.defaultPrevented),
        );
    });
    for (const name of ["SpeedButton33", "Lbl_ch1", "Image1", "GroupBox1"]) {
        const box = await trainer.Control(name).boundingBox();
        await page.mouse.click(box.x + 3, box.y + 3, { button: "right" });
    }
    assert.deepEqual(await page.evaluate(() => globalThis.menus), [true, true, true, true]);
    assert.deepEqual(trainer.Problems, []);
    await trainer.Close();
});

test("a long lesson keeps no entry per click, while each click can still be timed", async () => {
    const trainer = await TTrainerPage.Open(browser, testServer, "sumtrainer", {
        tasks: [[2, 3, 3, 4]],
    });
    const page = trainer.Page;
    await page.evaluate(() => {
        globalThis.timed = 0;
        new PerformanceObserver((list) => (globalThis.timed += list.getEntries().length)).observe({
            type: "measure",
        });
    });
    for (let round = 0; round < 100; ++round) {
        await trainer.Type(1, "1");
        await trainer.Clear(1);
    }
    await page.waitForFunction(() => globalThis.timed >= 200, null, { timeout: 5000 });
    assert.equal(await page.evaluate(() => performance.getEntriesByType("measure").length), 0);
    assert.deepEqual(trainer.Problems, []);
    await trainer.Close();
});
