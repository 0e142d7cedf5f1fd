// The places: the tasks of places.json played on the page, after every action every control's
// box within 1 pixel of the desktop window's for the same task (window_geometry_dump plays them
// on the real window and writes its boxes), and shown or hidden as there.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { LaunchBrowser } from "./lib/engines.mjs";
import { StartServer, TTrainerPage } from "./lib/trainer.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const kScenarios = JSON.parse(readFileSync(path.join(here, "places.json"), "utf8")).scenarios;
const kDesktop = JSON.parse(readFileSync(process.env.TRAINER_DESKTOP_PLACES, "utf8")).scenarios;

let browser;
let server;

before(async () => {
    server = await StartServer({ testModule: true });
    browser = await LaunchBrowser();
});

after(async () => {
    await browser?.close();
    await server?.stop();
});

async function Act(trainer, action) {
    const [verb, step, digits] = action.split(" ");
    if (verb === "type") await trainer.Type(Number(step), digits);
    else if (verb === "check") await trainer.Check(Number(step));
    else if (verb === "clear") await trainer.Clear(Number(step));
    else await trainer.Click(verb);
    while (await trainer.Box()) {
        await trainer.CloseBox();
    }
}

// Every control of the desktop's window that the page is off from by more than a pixel.
function Differences(desktop, shown, when) {
    const found = [];
    for (const [name, box] of Object.entries(desktop)) {
        const seen = shown[name];
        if (!seen) {
            found.push(`${when}: ${name} is missing`);
            continue;
        }
        if (seen.rendered !== box.visible) {
            found.push(`${when}: ${name} is ${seen.rendered ? "shown" : "hidden"}, on the desktop ${box.visible ? "shown" : "hidden"}`);
        }
        for (const side of ["left", "top", "width", "height"]) {
            if (Math.abs(seen.box[side] - box[side]) > 1) {
                found.push(`${when}: ${name} ${side} ${seen.box[side]}, on the desktop ${box[side]}`);
            }
        }
    }
    return found;
}

for (const [index, scenario] of kScenarios.entries()) {
    test(scenario.name, async () => {
        const desktop = kDesktop[index];
        assert.equal(desktop.name, scenario.name);
        const trainer = await TTrainerPage.Open(browser, server, scenario.program, { draws: [...scenario.draws] });
        const found = Differences(desktop.snapshots[0], await trainer.Shown(), "at the start");
        for (const [number, action] of scenario.actions.entries()) {
            await Act(trainer, action);
            found.push(...Differences(desktop.snapshots[number + 1], await trainer.Shown(), `after ${action}`));
        }
        assert.deepEqual(found, []);
        assert.deepEqual(trainer.Problems, []);
        // Beside the desktop's picture of the same window (desktop-N.png), for the eye; each
        // engine's other than Chromium's named after it.
        const engine = browser.Engine === "chromium" ? "" : `-${browser.Engine}`;
        await trainer.Page.locator(".stage").screenshot({ path: path.join(path.dirname(process.env.TRAINER_DESKTOP_PLACES), `web-${index + 1}${engine}.png`) });
        await trainer.Close();
    });
}
