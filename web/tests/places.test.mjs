// The places: the tasks of places.json played on the page, after every key every control's
// box within 1 pixel of the desktop window's for the same task (window_geometry_dump plays them
// on the real window and writes its boxes), shown or hidden as there, named to a screen reader
// as there, drawn in the same font, and the ink of every text within 1 pixel of the desktop's.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { LaunchBrowser } from "./lib/engines.mjs";
import { Inks } from "./lib/ink.mjs";
import { StartServer, TTrainerPage } from "./lib/trainer.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const kScenarios = JSON.parse(readFileSync(path.join(here, "places.json"), "utf8")).scenarios;
const kDesktop = JSON.parse(readFileSync(process.env.TRAINER_DESKTOP_PLACES, "utf8")).scenarios;
// What a screen reader is to be told of the frames, the shapes and the picture, by program.
const kSpokenNames = JSON.parse(
    readFileSync(path.join(here, "../../form/tests/spoken-names.json"), "utf8"),
).controls;
const SpokenName = (name, program) =>
    typeof kSpokenNames[name] === "object" ? kSpokenNames[name][program] : kSpokenNames[name];

let browser;
let server;
// A blank page, where the pictures of the form are read.
let decoder;

before(async () => {
    server = await StartServer({ testModule: true });
    browser = await LaunchBrowser({ manyScreenshots: true });
    decoder = await browser.newPage();
});

after(async () => {
    await browser?.close();
    await server?.stop();
});

// Closes every box the last key opened.
async function CloseBoxes(trainer) {
    while (await trainer.Box()) {
        await trainer.CloseBox();
    }
}

// Every control of the desktop's window that the page is off from by more than a pixel, shows
// or hides otherwise, names otherwise to a screen reader (where it is shown: a hidden control
// is in no reader's tree) than the desktop or than spoken-names.json, or draws its text in
// another font.
function Differences(desktop, { shown, spoken, fonts, inks }, when, program) {
    const found = [];
    for (const [name, box] of Object.entries(desktop)) {
        const seen = shown[name];
        if (!seen) {
            found.push(`${when}: ${name} is missing`);
            continue;
        }
        if (seen.rendered !== box.visible) {
            found.push(
                `${when}: ${name} is ${seen.rendered ? "shown" : "hidden"}, on the desktop ${box.visible ? "shown" : "hidden"}`,
            );
        }
        if (spoken && seen.rendered && spoken[name] !== box.spoken) {
            found.push(
                `${when}: ${name} is called "${spoken[name]}", on the desktop "${box.spoken}"`,
            );
        }
        if (
            spoken &&
            seen.rendered &&
            SpokenName(name, program) !== undefined &&
            spoken[name] !== SpokenName(name, program)
        ) {
            found.push(
                `${when}: ${name} is read as "${spoken[name]}", spoken-names.json says "${SpokenName(name, program)}"`,
            );
        }
        // Shapes and the picture draw no text.
        const font = fonts[name];
        if (
            !["shape", "image"].includes(seen.kind) &&
            (font.family !== box.family || font.size !== box.size)
        ) {
            found.push(
                `${when}: ${name} is drawn in ${font.family} ${font.size}, on the desktop ${box.family} ${box.size}`,
            );
        }
        if (inks && box.area) {
            const [drawn, inked] = [inks[name], box.ink];
            const off = drawn && inked ? drawn.map((edge, side) => edge - inked[side]) : null;
            if (!drawn !== !inked || off?.some((by) => Math.abs(by) > 1)) {
                found.push(
                    `${when}: ${name}'s ink ${JSON.stringify(drawn)}, on the desktop ${JSON.stringify(inked)} (left, top, right, bottom)`,
                );
            }
        }
        for (const side of ["left", "top", "width", "height"]) {
            if (Math.abs(seen.box[side] - box[side]) > 1) {
                found.push(
                    `${when}: ${name} ${side} ${seen.box[side]}, on the desktop ${box[side]}`,
                );
            }
        }
    }
    return found;
}

for (const [index, scenario] of kScenarios.entries()) {
    test(scenario.name, async () => {
        const desktop = kDesktop[index];
        assert.equal(desktop.name, scenario.name);
        const trainer = await TTrainerPage.Open(browser, server, scenario.program, {
            draws: [...scenario.draws],
        });
        // The window at its own size, as the desktop draws it, so that its ink is the desktop's pixel
        // for pixel: as wide as the screen, which is taller than the window.
        const width = await trainer.Page.evaluate(
            () => document.querySelector(".stage").offsetWidth,
        );
        await trainer.Page.setViewportSize({ width, height: 600 });
        await trainer.Page.waitForFunction(
            () => getComputedStyle(document.querySelector(".stage")).transform === "none",
            null,
            { timeout: 5000 },
        );
        const seen = async (snapshot) => ({
            shown: await trainer.Shown(),
            spoken: await trainer.Spoken(),
            fonts: await trainer.Fonts(),
            inks: await Inks(
                trainer,
                decoder,
                Object.fromEntries(
                    Object.entries(snapshot)
                        .filter(([, box]) => box.area)
                        .map(([name, box]) => [name, box.area]),
                ),
            ),
        });
        const found = Differences(
            desktop.snapshots[0],
            await seen(desktop.snapshots[0]),
            "at the start",
            scenario.program,
        );
        let number = 0;
        await trainer.Press(scenario.keys, async (token) => {
            await CloseBoxes(trainer);
            const snapshot = desktop.snapshots[++number];
            found.push(
                ...Differences(snapshot, await seen(snapshot), `after ${token}`, scenario.program),
            );
        });
        assert.equal(number + 1, desktop.snapshots.length, "the desktop played as many keys");
        assert.deepEqual(found, []);
        assert.deepEqual(trainer.Problems, []);
        // Beside the desktop's picture of the same window (desktop-N.png), for the eye; each
        // engine's other than Chromium's named after it.
        const engine = browser.Engine === "chromium" ? "" : `-${browser.Engine}`;
        await trainer.Page.locator(".stage").screenshot({
            path: path.join(
                path.dirname(process.env.TRAINER_DESKTOP_PLACES),
                `web-${index + 1}${engine}.png`,
            ),
        });
        await trainer.Close();
    });
}

// The judge itself: a frame whose caption a reader is given besides the frame's name (read twice)
// is found, against the desktop and against spoken-names.json.
test("a frame's caption read as well as its name is found", async (t) => {
    const [scenario, desktop] = [kScenarios[0], kDesktop[0]];
    const trainer = await TTrainerPage.Open(browser, server, scenario.program, {
        draws: [...scenario.draws],
    });
    t.after(() => trainer.Close());
    await trainer.Page.evaluate(() =>
        document.querySelector('[data-name="GB_01"] .caption').removeAttribute("aria-hidden"),
    );
    const spoken = await trainer.Spoken();
    if (!spoken) {
        t.skip("spoken names are compared in Chromium");
        return;
    }
    const found = Differences(
        desktop.snapshots[0],
        { shown: await trainer.Shown(), spoken, fonts: await trainer.Fonts() },
        "at the start",
        scenario.program,
    );
    assert.deepEqual(found, [
        'at the start: GB_01 is called "НОД НОД", on the desktop "НОД"',
        'at the start: GB_01 is read as "НОД НОД", spoken-names.json says "НОД"',
    ]);
});
