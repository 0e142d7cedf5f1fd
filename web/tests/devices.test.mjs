// Tablets and phones: the window fills the screen it is given, up as well as down, keeping its
// proportions; a digit key is a finger's size on a tablet; a phone held upright is asked to be
// turned; every key answers a tap as the core's rules say, and a task is solved by taps alone;
// no double tap zooms and no tap selects text. Chromium emulates each device with its touch
// screen; the other engines are given the device's screen size, and what they cannot emulate is
// said in the output.
import assert from "node:assert/strict";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import { TEngineCannot, TellCannot } from "./lib/engine-page.mjs";
import { kEngine, LaunchBrowser } from "./lib/engines.mjs";
import { StartServer, TTrainerPage } from "./lib/trainer.mjs";

const kShots = process.env.TRAINER_DESKTOP_PLACES
    ? path.dirname(process.env.TRAINER_DESKTOP_PLACES)
    : null;
const kRatio = 895 / 359;
const kTurnHint = "Поверни телефон боком: так кнопки станут больше и по ним будет легче попадать.";

// Width and height in CSS px as the device's browser gives them to the page.
const kDevices = [
    {
        name: "a tablet of 1180 × 820",
        viewport: { width: 1180, height: 820 },
        ratio: 2,
        keyAtLeast: 24,
        turn: false,
        shot: "tablet",
    },
    {
        name: "a tablet of 1366 × 1024",
        viewport: { width: 1366, height: 1024 },
        ratio: 2,
        keyAtLeast: 24,
        turn: false,
    },
    {
        name: "a tablet of 1024 × 768",
        viewport: { width: 1024, height: 768 },
        ratio: 2,
        keyAtLeast: 22,
        turn: false,
    },
    // Held upright, the window's width leaves the keys below a finger's comfort: turned, they grow.
    {
        name: "a tablet held upright, 820 × 1180",
        viewport: { width: 820, height: 1180 },
        ratio: 2,
        keyAtLeast: 16,
        turn: true,
    },
    {
        name: "a tablet held upright, 768 × 1024",
        viewport: { width: 768, height: 1024 },
        ratio: 2,
        keyAtLeast: 16,
        turn: true,
    },
    {
        name: "a phone sideways, 844 × 390",
        viewport: { width: 844, height: 390 },
        ratio: 3,
        keyAtLeast: 16,
        turn: false,
        shot: "phone-sideways",
    },
    {
        name: "a phone held upright, 390 × 844",
        viewport: { width: 390, height: 844 },
        ratio: 3,
        keyAtLeast: 8,
        turn: true,
        shot: "phone-upright",
    },
    // A window short enough that its height sets the scale: the keys as large as without the
    // report's link (17.8 px; 16.0 px when the link took its line from the height).
    {
        name: "a short window of 844 × 320",
        viewport: { width: 844, height: 320 },
        ratio: 1,
        keyAtLeast: 17.5,
        turn: false,
    },
    {
        name: "a desktop of 1920 × 1080",
        viewport: { width: 1920, height: 1080 },
        ratio: 1,
        keyAtLeast: 40,
        turn: false,
        touch: false,
    },
];

let server;
// Chromium emulates a device by its context, one for each. The other engines are given the
// screen's size page by page, in one browser for the suite: a start of Firefox takes seconds.
let shared;

before(async () => {
    server = await StartServer({ testModule: true });
});

after(async () => {
    await shared?.close();
    await server?.stop();
});

async function OpenOn(device, tasks) {
    if (kEngine !== "chromium") {
        shared ??= await LaunchBrowser({ deviceScaleFactor: 2, hasTouch: true, isMobile: true });
        const trainer = await TTrainerPage.Open(shared, server, "sumtrainer", {
            tasks,
            viewport: device.viewport,
        });
        return { browser: { close: () => trainer.Close() }, trainer };
    }
    const touch = device.touch ?? true;
    const browser = await LaunchBrowser({
        viewport: device.viewport,
        deviceScaleFactor: device.ratio,
        hasTouch: touch,
        isMobile: touch,
    });
    try {
        return {
            browser,
            trainer: await TTrainerPage.Open(browser, server, "sumtrainer", { tasks }),
        };
    } catch (error) {
        await browser.close();
        throw error;
    }
}

// Every key of the first step, as the page draws it, in CSS px.
async function KeyBoxes(trainer) {
    const [keys] = await trainer.Keys();
    const boxes = [];
    for (const name of [...keys.digits, keys.clear, keys.check]) {
        boxes.push({ name, ...(await trainer.Control(name).boundingBox()) });
    }
    return boxes;
}

describe("the window on each screen", () => {
    for (const device of kDevices) {
        test(`${device.name}: fills it keeping its proportions, keys of ${device.keyAtLeast} px or more`, async (t) => {
            const opened = await OpenOn(device, [[2, 3, 3, 4]]).catch((error) => {
                if (error instanceof TEngineCannot) return null;
                throw error;
            });
            if (!opened) {
                // Said in the output by the engine's adapter, and marked here.
                t.skip(`${kEngine} cannot give the page this screen's size`);
                return;
            }
            const { browser, trainer } = opened;
            try {
                const { width, height } = device.viewport;
                const stage = await trainer.Page.locator(".stage").boundingBox();
                const where = JSON.stringify(stage);
                assert.ok(
                    Math.abs(stage.width / stage.height - kRatio) < 0.01,
                    `proportions kept: ${where}`,
                );
                assert.ok(
                    stage.x >= 0 &&
                        stage.y >= 0 &&
                        stage.x + stage.width <= width + 0.5 &&
                        stage.y + stage.height <= height + 0.5,
                    `within the screen: ${where}`,
                );
                // Its whole height where the height sets the scale: the report's link takes none of
                // it, and stands on the screen clear of the window.
                assert.ok(
                    Math.abs(stage.width - width) < 1 || Math.abs(stage.height - height) < 1,
                    `fills the screen's width or height: ${where}`,
                );
                const link = await trainer.Page.locator("a.report-link").boundingBox();
                const clear =
                    link.x >= stage.x + stage.width ||
                    link.y >= stage.y + stage.height ||
                    link.x + link.width <= stage.x;
                assert.ok(
                    clear &&
                        link.x >= 0 &&
                        link.y >= 0 &&
                        link.x + link.width <= width + 0.5 &&
                        link.y + link.height <= height + 0.5,
                    `the link ${JSON.stringify(link)} beside or under the window`,
                );
                for (const key of await KeyBoxes(trainer)) {
                    assert.ok(
                        Math.min(key.width, key.height) >= device.keyAtLeast,
                        `${key.name} is ${key.width} × ${key.height}`,
                    );
                }
                const hint = await trainer.Page.evaluate(() => {
                    const shown = document.querySelector(".turn-hint");
                    return shown?.checkVisibility()
                        ? { text: shown.textContent, bottom: shown.getBoundingClientRect().bottom }
                        : null;
                });
                if (device.turn) {
                    assert.equal(hint?.text, kTurnHint);
                    assert.ok(
                        hint.bottom <= stage.y,
                        "the request stands above the window, which stays in use",
                    );
                } else {
                    assert.equal(hint, null, "no request to turn the device");
                }
                if (device.shot && kShots) {
                    await trainer.Page.screenshot({
                        path: path.join(
                            kShots,
                            `web-${device.shot}${kEngine === "chromium" ? "" : `-${kEngine}`}.png`,
                        ),
                    });
                }
                assert.deepEqual(trainer.Problems, []);
            } finally {
                await browser.close();
            }
        });
    }

    test("turned from upright to sideways the request goes and the window grows", async (t) => {
        const upright = kDevices.find((device) => device.turn);
        const opened = await OpenOn(upright, []).catch((error) => {
            if (error instanceof TEngineCannot) return null;
            throw error;
        });
        if (!opened) {
            t.skip(`${kEngine} cannot give the page an upright phone's size`);
            return;
        }
        const { browser, trainer } = opened;
        try {
            const hinted = () =>
                trainer.Page.evaluate(() => document.querySelector(".turn-hint").checkVisibility());
            assert.equal(await hinted(), true);
            await trainer.Page.setViewportSize({ width: 844, height: 390 });
            // The page fits anew when the browser tells it of the resize, which may come later.
            await trainer.Page.waitForFunction(
                () => document.querySelector(".stage").getBoundingClientRect().height > 330,
            );
            assert.equal(await hinted(), false);
        } finally {
            await browser.close();
        }
    });
});

describe("by touch, on a tablet", () => {
    const tablet = kDevices[0];
    let browser;
    let trainer;
    // A finger where the engine has one; else the pointer, and said so.
    const Touch = async (name) => {
        const box = await trainer.Control(name).boundingBox();
        const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
        if (kEngine === "webkit") {
            TellCannot(
                "webkit",
                "tap (no touch input in its WebDriver): the keys are clicked with the pointer instead",
            );
            await trainer.Page.mouse.click(x, y);
        } else {
            await trainer.Page.touchscreen.tap(x, y);
        }
    };

    before(async () => {
        ({ browser, trainer } = await OpenOn(tablet, [
            [2, 3, 3, 4],
            [2, 3, 3, 4],
        ]));
    });

    after(async () => {
        await browser?.close();
    });

    test("every key of every step answers a tap as the core's rules say", async () => {
        const steps = await trainer.Keys();
        // 2/3 and 3/4: the right answers open each next step.
        const answers = ["12", "4", "3", "17"];
        for (const [index, keys] of steps.entries()) {
            for (const name of [
                ...keys.digits,
                keys.clear,
                keys.check,
                keys.clear,
                ...answers[index],
                keys.check,
            ]) {
                const aimed = /^[0-9]$/.test(name) ? keys.digits[Number(name)] : name;
                await trainer.Test("TrainerTestSnapshot");
                await Touch(aimed);
                const box = await trainer.Box();
                const kind = !box ? 0 : box.error ? 2 : 1;
                assert.deepEqual(
                    await trainer.Test("TrainerTestJudge", aimed, kind, box?.text ?? ""),
                    [],
                    `step ${index + 1}, ${aimed}`,
                );
                if (box) await trainer.CloseBox();
            }
            assert.equal(await trainer.Text(keys.verdict), "верно", `step ${index + 1}`);
        }
        assert.equal(await trainer.Text("Lbl_ch5"), "17");
        assert.deepEqual(trainer.Problems, []);
    });

    test("a task solved by taps alone; no double tap zooms, no tap selects text, no key keeps the focus", async () => {
        await Touch("Btn_dal");
        assert.equal(await trainer.Text("Lbl_zad"), "2");
        const steps = await trainer.Keys();
        for (const [index, answer] of ["12", "4", "3", "17"].entries()) {
            for (const digit of answer) await Touch(steps[index].digits[Number(digit)]);
            await Touch(steps[index].check);
        }
        assert.equal(await trainer.Text("Lbl_ver"), "верно");
        // Twice quickly on a text and on a key: a page that zooms on it would scale its view.
        for (const name of ["Lbl_ch1", steps[0].digits[5]]) {
            await Touch(name);
            await Touch(name);
        }
        const after = await trainer.Page.evaluate(() => ({
            zoom: window.visualViewport?.scale ?? 1,
            selected: String(document.getSelection()),
            focused: document.activeElement === document.body,
            touchAction: getComputedStyle(document.body).touchAction,
            userSelect:
                getComputedStyle(document.body).userSelect ||
                getComputedStyle(document.body).webkitUserSelect,
        }));
        assert.deepEqual(after, {
            zoom: 1,
            selected: "",
            focused: true,
            touchAction: "manipulation",
            userSelect: "none",
        });
        assert.deepEqual(trainer.Problems, []);
    });
});
