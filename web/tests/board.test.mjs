// The board in the browser, click by click, on tasks the test fixes: a task solved in each
// program, a wrong answer, every message of a missing entry, the error box, "Далее", "Сброс",
// the difference of two equal fractions, and a keyboard that enters nothing.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { LaunchBrowser } from "./lib/engines.mjs";
import { StartServer, TTrainerPage } from "./lib/trainer.mjs";

const kGreen = "rgb(0, 128, 0)";
const kRed = "rgb(255, 0, 0)";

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

// The page posing each task [n1, d1, n2, d2] in turn.
async function Open(program, ...tasks) {
    return TTrainerPage.Open(browser, server, program, { tasks });
}

function AssertNoProblems(trainer) {
    assert.deepEqual(trainer.Problems, [], "the page reported problems");
}

describe("a task solved", () => {
    const roads = [
        { program: "sumtrainer", task: [2, 3, 3, 4], answers: ["12", "4", "3", "17"], sign: "+" },
        { program: "difftrainer", task: [3, 4, 2, 3], answers: ["12", "3", "4", "1"], sign: "_" },
    ];
    for (const road of roads) {
        test(`${road.program}: ${road.task[0]}/${road.task[1]} and ${road.task[2]}/${road.task[3]}`, async () => {
            const trainer = await Open(road.program, road.task);
            let shown = await trainer.Shown();
            assert.deepEqual(
                ["Lbl_ch1", "Lbl_zn1", "Lbl_ch2", "Lbl_zn2"].map((name) => shown[name].text),
                road.task.map(String),
            );
            assert.equal(shown.Lbl_zad.text, "1");
            assert.equal(shown.Lbl_osh.text, "0");
            assert.deepEqual(
                ["GB_01", "GB_02", "GB_03", "GB_04"].map((name) => shown[name].rendered),
                [true, false, false, false],
            );
            assert.deepEqual(
                ["Nod_ver", "Mn1_ver", "Mn2_ver", "Lbl_ver"].map((name) => shown[name].text),
                ["", "", "", ""],
            );

            const groups = ["GB_02", "GB_03", "GB_04"];
            const verdicts = ["Nod_ver", "Mn1_ver", "Mn2_ver", "Lbl_ver"];
            const texts = await trainer.Texts();
            for (const [index, answer] of road.answers.entries()) {
                const step = index + 1;
                await trainer.Press(`${step}:${answer} ${step}:check`);
                shown = await trainer.Shown();
                assert.equal(shown[verdicts[index]].text, texts.verdictRight, `step ${step}`);
                assert.equal(shown[verdicts[index]].color, kGreen, `step ${step}`);
                if (step < 4) {
                    assert.equal(
                        shown[groups[index]].rendered,
                        true,
                        `step ${step} opens the next group`,
                    );
                }
            }
            assert.equal(shown.Lbl_zn3.text, road.answers[0]);
            assert.equal(shown.Lbl_pl2.text, road.sign);
            assert.equal(shown.Lbl_dm1.text, `${road.answers[1]}/`);
            assert.equal(shown.Lbl_dm2.text, `${road.answers[2]}/`);
            assert.equal(shown.Lbl_r2.text, "=");
            assert.equal(shown.Lbl_ch5.text, road.answers[3]);
            assert.equal(shown.Lbl_zn5.text, road.answers[0]);
            assert.equal(shown.Lbl_osh.text, "0");

            await trainer.Press("next");
            shown = await trainer.Shown();
            assert.equal(shown.Lbl_zad.text, "2");
            assert.equal(shown.GB_02.rendered, false);
            assert.equal(shown.Lbl_ver.text, "");
            AssertNoProblems(trainer);
            await trainer.Close();
        });
    }
});

test("a wrong common denominator: red verdict, one error counted, the next group hidden again", async () => {
    const trainer = await Open("sumtrainer", [2, 4, 5, 6]);
    await trainer.Press("1:12 1:check");
    assert.equal((await trainer.Shown()).GB_02.rendered, true);
    await trainer.Press("1:<<< 1:24 1:check");
    let shown = await trainer.Shown();
    assert.equal(shown.Nod_ver.text, (await trainer.Texts()).verdictWrong);
    assert.equal(shown.Nod_ver.color, kRed);
    assert.equal(shown.Lbl_osh.text, "1");
    assert.equal(shown.GB_02.rendered, false);
    // The same wrong check again counts again.
    await trainer.Press("1:check");
    shown = await trainer.Shown();
    assert.equal(shown.Lbl_osh.text, "2");
    AssertNoProblems(trainer);
    await trainer.Close();
});

test("each missing entry is told in a modal box titled with the program's name", async () => {
    const cases = [
        { step: 1, before: "", text: "missingCommonDenominator" },
        { step: 2, before: "1:12 1:check", text: "missingMultiplier" },
        { step: 3, before: "1:12 1:check 2:4 2:check", text: "missingMultiplier" },
        { step: 4, before: "1:12 1:check 2:4 2:check 3:3 3:check", text: "missingNumerator" },
    ];
    for (const entry of cases) {
        const trainer = await Open("sumtrainer", [2, 3, 3, 4]);
        const texts = await trainer.Texts();
        await trainer.Press(entry.before);
        const before = await trainer.Shown();
        await trainer.Press(`${entry.step}:check`);
        assert.deepEqual(await trainer.Box(), {
            title: await trainer.Title(),
            text: texts[entry.text],
            error: false,
            buttons: ["OK"],
            modal: true,
        });
        // A modal box: the board takes no click while it is open.
        await trainer.Press("next");
        await trainer.CloseBox();
        assert.equal(await trainer.Box(), null);
        assert.deepEqual(await trainer.Shown(), before, `step ${entry.step}: nothing changed`);
        AssertNoProblems(trainer);
        await trainer.Close();
    }
});

test("the error box after a cleared multiplier, and nothing changed", async () => {
    const trainer = await Open("difftrainer", [3, 4, 2, 3]);
    await trainer.Press("1:12 1:check 2:3 2:check 3:4 3:check 2:<<< 4:1");
    const before = await trainer.Shown();
    await trainer.Press("4:check");
    assert.deepEqual(await trainer.Box(), {
        title: await trainer.Title(),
        text: (await trainer.Texts()).emptyNumber,
        error: true,
        buttons: ["OK"],
        modal: true,
    });
    await trainer.CloseBox();
    assert.deepEqual(await trainer.Shown(), before);
    AssertNoProblems(trainer);
    await trainer.Close();
});

test("Далее keeps the errors and Сброс sets both counters back", async () => {
    const trainer = await Open("sumtrainer", [2, 3, 3, 4], [5, 6, 7, 8], [3, 5, 2, 7]);
    await trainer.Press("1:13 1:check next");
    let shown = await trainer.Shown();
    assert.deepEqual(
        [
            "Lbl_ch1",
            "Lbl_zn1",
            "Lbl_ch2",
            "Lbl_zn2",
            "Lbl_zad",
            "Lbl_osh",
            "Nod_ver",
            "Lbl_zn3",
        ].map((name) => shown[name].text),
        ["5", "6", "7", "8", "2", "1", "", ""],
    );
    await trainer.Press("reset");
    shown = await trainer.Shown();
    assert.deepEqual(
        ["Lbl_ch1", "Lbl_zn1", "Lbl_ch2", "Lbl_zn2", "Lbl_zad", "Lbl_osh"].map(
            (name) => shown[name].text,
        ),
        ["3", "5", "2", "7", "1", "0"],
    );
    AssertNoProblems(trainer);
    await trainer.Close();
});

test("difftrainer: two equal fractions are solved with 0", async () => {
    const trainer = await Open("difftrainer", [2, 4, 3, 6]);
    await trainer.Press("1:12 1:check 2:3 2:check 3:2 3:check 4:005");
    assert.equal(await trainer.Text("Lbl_ch5"), "0");
    await trainer.Press("4:check");
    const shown = await trainer.Shown();
    assert.equal(shown.Lbl_ver.text, (await trainer.Texts()).verdictRight);
    assert.equal(shown.Lbl_ver.color, kGreen);
    AssertNoProblems(trainer);
    await trainer.Close();
});

test("a keyboard enters nothing: no key of the window takes the focus, typed keys change nothing", async () => {
    const trainer = await Open("sumtrainer", [2, 3, 3, 4]);
    await trainer.Press("1:1");
    const before = await trainer.Shown();
    const page = trainer.Page;
    // Tab reaches the link to the lesson's report under the window, which opens the report; the
    // keys of the window never have the focus.
    for (const key of ["2", "Enter", " ", "Tab", "Enter", "Tab", " ", "Backspace", "Escape"]) {
        await page.keyboard.press(key);
        assert.equal(
            await page.evaluate(() =>
                document.querySelector(".window").contains(document.activeElement),
            ),
            false,
            key,
        );
    }
    assert.equal(
        await page.evaluate(
            () =>
                document.activeElement === document.body ||
                document.activeElement.matches("a.report-link"),
        ),
        true,
    );
    assert.deepEqual(await trainer.Shown(), before);
    AssertNoProblems(trainer);
    await trainer.Close();
});

test("the keys of a hidden group cannot be clicked nor read, also when it was shown before: the click falls on what lies beneath", async () => {
    const trainer = await Open("sumtrainer", [2, 3, 3, 4]);
    const keys = await trainer.Keys();
    const tryHiddenKeys = async (when) => {
        const before = await trainer.Shown();
        for (const name of [keys[1].digits[4], keys[2].check, keys[3].clear]) {
            const hit = await trainer.Click(name);
            assert.notEqual(hit, name, when);
        }
        assert.deepEqual(await trainer.Shown(), before, when);
        assert.equal(
            await trainer.Page.getByRole("group", { name: keys[1].caption }).count(),
            0,
            when,
        );
    };
    await tryHiddenKeys("at the start");
    // Shown by a right common denominator, hidden again by a wrong one.
    await trainer.Press("1:12 1:check");
    assert.equal(await trainer.Page.getByRole("group", { name: keys[1].caption }).count(), 1);
    await trainer.Press("1:<<< 1:24 1:check");
    await tryHiddenKeys("hidden again");
    AssertNoProblems(trainer);
    await trainer.Close();
});
