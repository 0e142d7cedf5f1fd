// Seeded random sessions of pointer clicks on each program's page, judged after every click by
// the core's own session rules (compiled into the test build of the module), as the desktop's
// random sessions are, and by what the page shows: every control as the module says it stands,
// every box titled with the program's name and with one OK button. No page error on the way. A
// failure names the seed and the clicks that led to it.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { LaunchBrowser } from "./lib/engines.mjs";
import { Hand } from "./lib/hand.mjs";
import { kPrograms, StartServer, TTrainerPage } from "./lib/trainer.mjs";

const kSessions = Number(process.env.TRAINER_WEB_SESSIONS ?? 3);
const kClicks = Number(process.env.TRAINER_WEB_CLICKS ?? 150);
const kFirstSeed = Number(process.env.TRAINER_WEB_SEED ?? 1);

// Where the page does not show what the module holds.
function Mismatches(shown, model) {
    const found = [];
    for (const control of model) {
        const seen = shown[control.name];
        if (!seen) {
            found.push(`${control.name} is missing from the page`);
            continue;
        }
        if (seen.visible !== control.visible) {
            found.push(`${control.name} is ${seen.visible ? "shown" : "hidden"} against the model`);
        }
        if (control.kind !== "image" && control.kind !== "shape" && seen.text !== control.text) {
            found.push(`${control.name} shows "${seen.text}", the model holds "${control.text}"`);
        }
        const colour = control.color || "#000000";
        const [red, green, blue] = [1, 3, 5].map((at) => parseInt(colour.slice(at, at + 2), 16));
        if (control.kind === "label" && seen.color !== `rgb(${red}, ${green}, ${blue})`) {
            found.push(`${control.name} is drawn in ${seen.color}, the model says ${colour}`);
        }
        if (seen.rendered) {
            for (const side of ["left", "top", "width", "height"]) {
                if (seen.box[side] !== control[side]) {
                    found.push(
                        `${control.name} ${side} is ${seen.box[side]}, the model says ${control[side]}`,
                    );
                }
            }
        }
    }
    return found;
}

let browser;
let server;
// How deep the sessions went, so that passing them proves something.
const reached = { boxes: 0, resultsRight: 0 };

before(async () => {
    server = await StartServer({ testModule: true });
    browser = await LaunchBrowser();
});

after(async () => {
    await browser?.close();
    await server?.stop();
});

for (const program of kPrograms) {
    for (let seed = kFirstSeed; seed < kFirstSeed + kSessions; ++seed) {
        test(`${program}: a random session of ${kClicks} clicks, seed ${seed}`, async () => {
            const trainer = await TTrainerPage.Open(browser, server, program, { seed });
            const hand = Hand(seed);
            const clicks = [];
            const fail = (what) =>
                assert.fail(
                    `${program}, seed ${seed}, after ${clicks.join(", ") || "the start"}: ${what.join("; ")}`,
                );
            const start = await trainer.Test("TrainerTestStartRules");
            if (start.length) fail(start);
            let boxes = 0;
            let resultsRight = 0;
            const keys = await trainer.Keys();
            const texts = await trainer.Texts();
            const { close } = await trainer.Commands();
            const title = await trainer.Title();
            // The check that follows an answer the pupil knew.
            let planned = null;
            for (let click = 0; click < kClicks; ++click) {
                const shown = await trainer.Shown();
                // Now and then the pupil knows the answer of the last open step and types it.
                const step = [4, 3, 2, 1].find((number) => shown[keys[number - 1].group].rendered);
                // With multipliers typed wrong a difference can be negative, which no key types.
                const answer = await trainer.Test("TrainerTestRightAnswer", step);
                if (!planned && /^[0-9]+$/.test(answer) && hand(8) === 0) {
                    const typed = [
                        keys[step - 1].clear,
                        ...[...answer].map((digit) => keys[step - 1].digits[Number(digit)]),
                    ];
                    for (const name of typed) {
                        await trainer.Test("TrainerTestSnapshot");
                        await trainer.Click(name);
                        clicks.push(name);
                        const broken = await trainer.Test("TrainerTestJudge", name, 0, "");
                        if (broken.length) fail(broken);
                    }
                    planned = keys[step - 1].check;
                    continue;
                }
                // Any control a pupil can see, now and then one that is no key.
                const candidates = Object.entries(shown)
                    .filter(([name, seen]) => seen.rendered && name !== close)
                    .filter(([, seen]) => hand(10) === 0 || seen.kind === "button")
                    .map(([name]) => name)
                    .sort();
                const aimed = planned ?? candidates[hand(candidates.length)];
                planned = null;
                await trainer.Test("TrainerTestSnapshot");
                // A frame's middle may hold one of its keys, which then takes the click.
                const name = await trainer.Click(aimed);
                clicks.push(name === aimed ? name : `${aimed} (on ${name})`);
                let box = await trainer.Box();
                const opened = box;
                if (box) {
                    ++boxes;
                    const problems = [];
                    if (box.title !== title) problems.push(`a box is titled "${box.title}"`);
                    if (box.buttons.join() !== "OK")
                        problems.push(`a box has the buttons ${box.buttons}`);
                    if (!box.modal) problems.push("a box is not modal");
                    if (problems.length) fail(problems);
                    await trainer.CloseBox();
                    box = await trainer.Box();
                    if (box) fail(["a second box opened"]);
                }
                const kind = !opened ? 0 : opened.error ? 2 : 1;
                const broken = await trainer.Test(
                    "TrainerTestJudge",
                    name,
                    kind,
                    opened?.text ?? "",
                );
                if (broken.length) fail(broken);
                const after = await trainer.Shown();
                const mismatches = Mismatches(after, await trainer.ModelControls());
                if (mismatches.length) fail(mismatches);
                if (name === keys[3].check && after.Lbl_ver.text === texts.verdictRight)
                    ++resultsRight;
            }
            assert.deepEqual(trainer.Problems, []);
            await trainer.Press("close");
            await trainer.Page.waitForSelector("html[data-state=closed]");
            process.stdout.write(
                `# ${program} seed ${seed}: ${clicks.length} clicks, ${boxes} boxes, ${resultsRight} results right\n`,
            );
            reached.boxes += boxes;
            reached.resultsRight += resultsRight;
            await trainer.Close();
        });
    }
}

test("the sessions reached boxes and right results", () => {
    assert.ok(reached.boxes > 0, "no box was opened");
    assert.ok(reached.resultsRight > 0, "no result was checked right");
});

// The judges themselves: a page that shows what the model does not hold, and a box that the
// rules did not ask for, are found.
test("the judges can fail", async () => {
    const trainer = await TTrainerPage.Open(browser, server, "sumtrainer", {
        tasks: [[2, 3, 3, 4]],
    });
    const keys = await trainer.Keys();
    await trainer.Page.evaluate(() => {
        document.querySelector('[data-name="Lbl_zn2"] .shown').textContent = "5";
    });
    assert.deepEqual(Mismatches(await trainer.Shown(), await trainer.ModelControls()), [
        'Lbl_zn2 shows "5", the model holds "4"',
    ]);
    await trainer.Test("TrainerTestSnapshot");
    await trainer.Click(keys[0].digits[1]);
    assert.notDeepEqual(
        await trainer.Test(
            "TrainerTestJudge",
            keys[0].digits[1],
            1,
            (await trainer.Texts()).missingCommonDenominator,
        ),
        [],
    );
    await trainer.Test("TrainerTestSnapshot");
    await trainer.Click("Label1");
    assert.deepEqual(await trainer.Test("TrainerTestJudge", "Label1", 0, ""), []);
    assert.notDeepEqual(await trainer.Test("TrainerTestJudge", keys[0].digits[2], 0, ""), []);
    await trainer.Close();
});
