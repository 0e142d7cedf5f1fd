// The SCORM 1.2 package in a learning platform: the package made from a copy of the site with the
// test build of the module, unpacked and served on 127.0.0.1 beside a host page that gives it a
// real SCORM 1.2 runtime (scorm-again's API, the platform's side, its commits posted to a
// recorder of this test), and a seeded lesson played in its frame by clicks of the pointer.
// What the platform keeps is checked against the checks made and the lesson's report; runtimes
// that refuse, and a frame with no runtime, leave the trainer as it is without one.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { kEngine, LaunchBrowser } from "./lib/engines.mjs";
import { Hand } from "./lib/hand.mjs";
import { kSite, kSourceRoot, kTestModule, TTrainerPage, Within } from "./lib/trainer.mjs";

const kHost = path.join(kSourceRoot, "web/tests/scorm");
const kRuntime = path.join(process.env.TRAINER_NODE_MODULES, "scorm-again/dist/scorm12.min.js");
const kTypes = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".woff2": "font/woff2",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".webmanifest": "application/manifest+json",
};
const kSeed = Number(process.env.TRAINER_WEB_SEED ?? 29);
// Past the ten interactions a limited runtime takes.
const kTasks = kEngine === "chromium" ? 4 : 3;
const kSteps = ["common-denominator", "first-multiplier", "second-multiplier", "result-numerator"];

let folder;
let server;
let browser;
const commits = [];

// The platform's web server: the unpacked package, the runtime, the host page, and the recorder
// of the commits the runtime posts.
function Serve(packageFolder) {
    const files = (address) => {
        const served = /^\/(?:package|plain)\/(.*)$/.exec(address);
        if (served) return path.join(packageFolder, decodeURIComponent(served[1]));
        return {
            "/host.html": path.join(kHost, "host.html"),
            "/host.js": path.join(kHost, "host.js"),
            "/runtime/scorm12.js": kRuntime,
        }[address];
    };
    const served = createServer((request, response) => {
        const address = new URL(request.url, "http://127.0.0.1");
        if (request.method === "POST" && address.pathname === "/commit") {
            const chunks = [];
            request.on("data", (chunk) => chunks.push(chunk));
            request.on("end", () => {
                commits.push({
                    at: Date.now(),
                    finish: address.searchParams.has("finish"),
                    data: JSON.parse(Buffer.concat(chunks).toString("utf8")),
                });
                response
                    .writeHead(200, { "Content-Type": "application/json" })
                    .end('{"result":true,"errorCode":0}');
            });
            return;
        }
        const file = files(address.pathname);
        let content;
        try {
            content = file && readFileSync(file);
        } catch {
            content = null;
        }
        if (!content) {
            response.writeHead(404).end();
            return;
        }
        // Under /plain/ the module is served as a platform that knows no type of WebAssembly may.
        const plain = address.pathname.startsWith("/plain/") && path.extname(file) === ".wasm";
        if (address.pathname === "/host.html" && address.searchParams.has("plain"))
            content = String(content).replaceAll("/package/", "/plain/");
        if (address.pathname === "/host.html" && address.searchParams.has("root"))
            content = String(content).replace(
                "/package/sumtrainer/index.html",
                "/package/index.html",
            );
        // A platform that opens the package in a window of its own.
        if (address.pathname === "/host.html" && address.searchParams.has("window"))
            content = String(content).replace(/<iframe[^>]*><\/iframe>/, "");
        response
            .writeHead(200, {
                "Content-Type":
                    (!plain && kTypes[path.extname(file)]) || "application/octet-stream",
                "Cache-Control": "no-cache",
            })
            .end(content);
    });
    return new Promise((resolve) => served.listen(0, "127.0.0.1", () => resolve(served)));
}

before(async () => {
    folder = mkdtempSync(path.join(tmpdir(), "trainer-scorm-"));
    const site = path.join(folder, "site");
    execFileSync(path.join(kSourceRoot, "web/tools/overlay-site"), [kSite, kTestModule, site]);
    const zip = path.join(folder, "sumtrainer-scorm12.zip");
    execFileSync(path.join(kSourceRoot, "web/tools/make-scorm-package"), [
        "--site",
        site,
        "--program",
        "sumtrainer",
        "--version",
        "0",
        "--epoch",
        "0",
        "--out",
        zip,
    ]);
    execFileSync("unzip", ["-q", zip, "-d", path.join(folder, "package")]);
    server = await Serve(path.join(folder, "package"));
    browser = await LaunchBrowser();
});

after(async () => {
    await browser?.close();
    server?.close();
    if (folder) rmSync(folder, { recursive: true, force: true });
});

// The trainer in the host page's frame, which stands at the page's top left corner: the frame's
// points are the page's. The pointer clicks where the page shows a control; the page is read
// through the frame.
class TFramedTrainer extends TTrainerPage {
    static async Open(runtime, query = "") {
        const page = await browser.newPage();
        const trainer = new TFramedTrainer(page, "sumtrainer");
        await page.addInitScript(
            (values) => {
                Object.assign(globalThis, values);
            },
            { trainerTestDraws: [], trainerTestSeed: kSeed },
        );
        await page.goto(
            `http://127.0.0.1:${server.address().port}/host.html?runtime=${runtime}${query}`,
        );
        await trainer.WaitRunning();
        // The clicks the frame's page takes, by the page's clock, which is the recorder's.
        await page.evaluate(() => {
            window.scormClicks = [];
            document.getElementById("lesson").contentWindow.addEventListener(
                "click",
                (event) =>
                    window.scormClicks.push({
                        at: Date.now(),
                        name: event.target.closest?.("[data-name]")?.dataset.name,
                    }),
                true,
            );
        });
        return trainer;
    }

    async WaitRunning() {
        await this.Page.waitForFunction(
            () =>
                document.getElementById("lesson").contentDocument?.documentElement.dataset.state ===
                "running",
            null,
            { timeout: 15000 },
        );
    }

    async Click(name) {
        const [x, y] = await this.Page.evaluate((aimed) => {
            const lesson = document.getElementById("lesson").contentDocument;
            const element =
                lesson.querySelector(`[data-name="${aimed}"]`) ?? lesson.querySelector(aimed);
            if (!element) throw new Error(`no control ${aimed}`);
            const box = element.getBoundingClientRect();
            return [box.left + box.width / 2, box.top + box.height / 2];
        }, name);
        await this.Page.mouse.click(x, y);
    }

    async Test(call, ...args) {
        return this.Page.evaluate(
            ([name, values]) => {
                const module = document.getElementById("lesson").contentWindow.trainerTestModule;
                return JSON.parse(
                    module.ccall(
                        name,
                        "string",
                        values.map((value) => (typeof value === "number" ? "number" : "string")),
                        values,
                    ),
                );
            },
            [call, args],
        );
    }

    async Box() {
        return this.Page.evaluate(() => {
            const dialog = document
                .getElementById("lesson")
                .contentDocument.querySelector("dialog.box");
            return dialog?.open ? { text: dialog.querySelector(".box-text").textContent } : null;
        });
    }

    async CloseBox() {
        await this.Click("dialog.box button.box-ok");
        await this.Page.waitForFunction(
            () =>
                !document.getElementById("lesson").contentDocument.querySelector("dialog.box")
                    ?.open,
            null,
            { timeout: 5000 },
        );
    }

    // What the frame's page shows at its end, and the report's notes.
    async Ended() {
        return this.Page.evaluate(() => {
            const lesson = document.getElementById("lesson").contentDocument;
            return {
                state: lesson.documentElement.dataset.state,
                notes: [...lesson.querySelectorAll(".report-note")].map((note) => note.textContent),
            };
        });
    }

    async Calls() {
        return this.Page.evaluate(() => window.scormCalls ?? []);
    }
}

// A wrong answer the keypad takes as typed: the last digit moved on.
function WrongAnswer(right) {
    const last = (Number(right.at(-1)) + 1) % 10;
    return right.length === 1 && last === 0 ? String(Number(right) - 2) : right.slice(0, -1) + last;
}

// A seeded lesson: at each step now and then a check with nothing typed, a wrong answer, then the
// right one; some tasks left after step 2. Returns every check made: task, step, entry, result.
async function Lesson(trainer, tasks) {
    const hand = Hand(kSeed);
    const checks = [];
    for (let task = 1; task <= tasks; ++task) {
        const steps = task < tasks && hand(3) === 0 ? 2 : 4;
        for (let step = 1; step <= steps; ++step) {
            if (hand(5) === 0) await trainer.Run(`${step}:check`);
            const right = await trainer.Test("TrainerTestRightAnswer", step);
            if (hand(3) === 0) {
                const wrong = WrongAnswer(right);
                await trainer.Run(`${step}:<<< ${step}:${wrong} ${step}:check`);
                checks.push({ task, step: kSteps[step - 1], entry: wrong, result: "wrong" });
            }
            await trainer.Run(`${step}:<<< ${step}:${right} ${step}:check`);
            checks.push({ task, step: kSteps[step - 1], entry: right, result: "correct" });
        }
        if (task < tasks) await trainer.Run("next");
    }
    return checks;
}

// The wrong answers as the lesson's report has them, task by task and step by step: its file's
// columns of the wrong answers typed at each step, one for each step in order.
function ReportWrongChecks(report) {
    const number = report.columns.findIndex((column) => column.key === "number");
    const entries = report.columns.flatMap((column, index) =>
        column.key === "entries" && column.file ? [index] : [],
    );
    assert.equal(entries.length, kSteps.length, "a column of wrong answers for every step");
    return report.rows.flatMap((row) =>
        entries.flatMap((column, at) =>
            row.cells[column]
                .split(", ")
                .filter((entry) => entry !== "")
                .map((entry) => ({
                    task: Number(row.cells[number]),
                    step: kSteps[at],
                    entry,
                    result: "wrong",
                })),
        ),
    );
}

// The checks made whose answer was wrong, which the report lists.
function WrongChecks(checks) {
    return checks.filter((check) => check.result === "wrong");
}

// The interactions of a commit as scorm-again posts its cmi, by their index.
function Interactions(cmi) {
    const interactions = cmi.interactions?.childArray ?? Object.values(cmi.interactions ?? {});
    return interactions.map((interaction) => {
        const [, task, step] = /^task(\d+)-(.+)$/.exec(interaction.id);
        assert.equal(
            interaction.objectives?.childArray?.[0]?.id ?? interaction.objectives?.[0]?.id,
            step,
            "the interaction's objective is its step",
        );
        assert.equal(interaction.type, "numeric");
        assert.match(interaction.time, /^\d\d:\d\d:\d\d$/);
        return {
            task: Number(task),
            step,
            entry: interaction.student_response,
            result: interaction.result,
        };
    });
}

// The cmi of the commit of LMSFinish, once the platform has had it.
async function FinishCommit(awaited) {
    await Within(
        (async () => {
            while (!commits.some((commit) => commit.finish))
                await new Promise((resolve) => setTimeout(resolve, 20));
        })(),
        10000,
        awaited,
    );
    return commits.find((commit) => commit.finish).data.cmi;
}

// The share of steps right at their first check, in per cent.
function FirstCheckScore(checks) {
    const first = new Map();
    for (const check of checks) {
        const key = `${check.task} ${check.step}`;
        if (!first.has(key)) first.set(key, check.result === "correct");
    }
    const right = [...first.values()].filter(Boolean).length;
    return Math.round((100 * right) / first.size);
}

test('a lesson in the platform\'s frame: every check an interaction, the status, the score and the time, kept by the last commit at "Закрыть"', async () => {
    commits.length = 0;
    const trainer = await TFramedTrainer.Open("real");
    const checks = await Lesson(trainer, kTasks);
    const report = await trainer.Test("TrainerReport", 0, "", "", "", "");
    assert.deepEqual(
        ReportWrongChecks(report),
        WrongChecks(checks),
        "the lesson's report has every wrong answer typed",
    );
    const close = (await trainer.Commands()).close;
    await trainer.Click(close);
    await FinishCommit("the commit of LMSFinish");
    const calls = await trainer.Calls();
    assert.deepEqual(
        calls.filter((call) => call.error !== "0"),
        [],
        "the runtime took every call",
    );
    const made = calls.filter((call) => call.name !== "LMSGetLastError");
    assert.equal(made[0].name, "LMSInitialize");
    assert.equal(made.at(-1).name, "LMSFinish");
    const commitsOfTasks = calls.filter((call) => call.name === "LMSCommit").length;
    assert.ok(
        commitsOfTasks >= kTasks,
        `a commit after each task: ${commitsOfTasks} for ${kTasks} tasks`,
    );
    const closing = (await trainer.Page.evaluate(() => window.scormClicks)).find(
        (click) => click.name === close,
    ).at;
    const last = commits.filter((commit) => !commit.finish).at(-1);
    assert.ok(
        last.at - closing < 1000,
        `the last commit came ${last.at - closing} ms after "Закрыть"`,
    );
    const cmi = commits.at(-1).data.cmi;
    assert.deepEqual(Interactions(cmi), checks, "the platform has each check, one for one");
    assert.equal(cmi.core.lesson_status, "completed");
    assert.equal(Number(cmi.core.score.raw), FirstCheckScore(checks));
    assert.deepEqual([cmi.core.score.min, cmi.core.score.max].map(Number), [0, 100]);
    const sessionTime = calls.filter((call) => call.values[0] === "cmi.core.session_time").at(-1)
        .values[1];
    const [, hours, minutes, seconds] = /^(\d{4}):(\d\d):(\d\d\.\d\d)$/
        .exec(sessionTime)
        .map(Number);
    const reported = (hours * 3600 + minutes * 60 + seconds) * 1000;
    // The lesson's time as the report says it ("…, длится 1 мин 05 с."), to the second.
    const [, lessonMinutes = 0, lessonSeconds] = /(?:(\d+) мин )?(\d+) с\.$/
        .exec(report.when)
        .map((part) => Number(part ?? 0));
    const lessonMs = (lessonMinutes * 60 + lessonSeconds) * 1000;
    assert.ok(
        Math.abs(reported - lessonMs) < 5000,
        `session time ${sessionTime} against the report's "${report.when}"`,
    );
    const kept = Interactions(cmi);
    console.log(
        `# the platform kept ${kept.length} interactions (${kept.filter((check) => check.result === "wrong").length} wrong), status ${cmi.core.lesson_status}, score ${cmi.core.score.raw}, session time ${sessionTime}, ${commitsOfTasks} commits`,
    );
    const ended = await trainer.Ended();
    assert.deepEqual(ended, { state: "closed", notes: [] });
    assert.deepEqual(trainer.Problems, []);
    await trainer.Close();
});

test("a tab closed in the middle of a lesson ends the session: LMSFinish, the lesson incomplete", async () => {
    commits.length = 0;
    const trainer = await TFramedTrainer.Open("real");
    const checks = await Lesson(trainer, 1);
    await trainer.Page.close({ runBeforeUnload: false });
    const cmi = await FinishCommit("the commit of LMSFinish after the tab closed");
    assert.deepEqual(Interactions(cmi), checks);
    assert.equal(cmi.core.lesson_status, "incomplete");
});

test("an attempt the pupil comes back to keeps the earlier visit's interactions, the new ones after them", async () => {
    commits.length = 0;
    const trainer = await TFramedTrainer.Open("resumed");
    const checks = await Lesson(trainer, 1);
    await trainer.Click((await trainer.Commands()).close);
    const cmi = await FinishCommit("the commit of LMSFinish");
    const earlier = [
        { task: 1, step: "common-denominator", entry: "6", result: "wrong" },
        { task: 1, step: "common-denominator", entry: "12", result: "correct" },
    ];
    assert.deepEqual(Interactions(cmi), [...earlier, ...checks]);
    assert.deepEqual(
        (await trainer.Calls()).filter((call) => call.error !== "0"),
        [],
    );
    assert.deepEqual(trainer.Problems, []);
    await trainer.Close();
});

test(
    "a package opened in a window of its own finds the platform's API through the window that opened it",
    {
        skip:
            kEngine !== "chromium" &&
            "the other engines' drivers are not given the window a page opens",
    },
    async () => {
        commits.length = 0;
        const host = await browser.newPage();
        await host.goto(`http://127.0.0.1:${server.address().port}/host.html?runtime=real&window`);
        const [page] = await Promise.all([
            browser.waitForEvent("page"),
            host.evaluate(() => void window.open("/package/sumtrainer/index.html", "lesson")),
        ]);
        const trainer = new TTrainerPage(page, "sumtrainer");
        await trainer.WaitRunning();
        const right = await trainer.Test("TrainerTestRightAnswer", 1);
        await trainer.Run(`1:${right} 1:check`);
        // "Закрыть" closes a window a page opened.
        await Promise.all([
            page.waitForEvent("close"),
            trainer.Click((await trainer.Commands()).close),
        ]);
        const cmi = await FinishCommit("the commit of LMSFinish from the opened window");
        assert.deepEqual(Interactions(cmi), [
            { task: 1, step: "common-denominator", entry: right, result: "correct" },
        ]);
        assert.equal(cmi.core.lesson_status, "completed");
        assert.deepEqual(
            (await host.evaluate(() => window.scormCalls)).filter((call) => call.error !== "0"),
            [],
        );
        assert.deepEqual(trainer.Problems, []);
        await host.close();
    },
);

for (const [runtime, notes, query, served] of [
    ["refusing", 1, "", ""],
    ["limited", 1, "", ""],
    ["none", 0, "", ""],
    ["real", 0, "&plain", ", the module served under no type of its own"],
    ["real", 0, "&root", ", the package opened at its root's page"],
]) {
    const named = runtime === "none" ? "missing" : runtime;
    test(`a runtime ${named}${served}: the trainer works as before, no page error${notes ? ", the report says the platform did not take everything" : ""}`, async () => {
        const trainer = await TFramedTrainer.Open(runtime, query);
        const checks = await Lesson(trainer, kTasks);
        assert.deepEqual(
            ReportWrongChecks(await trainer.Test("TrainerReport", 0, "", "", "", "")),
            WrongChecks(checks),
        );
        await trainer.Click((await trainer.Commands()).close);
        await trainer.Page.waitForFunction(
            () =>
                document.getElementById("lesson").contentDocument.documentElement.dataset.state ===
                "closed",
            null,
            { timeout: 5000 },
        );
        const ended = await trainer.Ended();
        assert.equal(
            ended.notes.filter((note) => note.includes("Платформа обучения")).length,
            notes,
            ended.notes.join(" | "),
        );
        const calls = await trainer.Calls();
        if (runtime === "limited") {
            const refused = calls
                .filter((call) => call.error !== "0")
                .map((call) => call.values[0]);
            assert.ok(
                refused.length > 0 &&
                    refused.every((element) => /^cmi\.interactions\.(1\d|[2-9]\d)\./.test(element)),
                refused.join(" "),
            );
        }
        assert.deepEqual(trainer.Problems, []);
        await trainer.Close();
    });
}

test(
    "the package's page fetches only what it names: no worker, no file of the site's beside it",
    { skip: kEngine !== "chromium" && "watched once, in Chromium" },
    async () => {
        const page = await browser.newPage();
        const fetched = new Set();
        page.on("response", (response) => fetched.add(new URL(response.url()).pathname));
        await page.goto(`http://127.0.0.1:${server.address().port}/host.html?runtime=real`);
        await page.waitForFunction(
            () =>
                document.getElementById("lesson").contentDocument?.documentElement.dataset.state ===
                "running",
        );
        await page.waitForLoadState("networkidle");
        await page.close();
        const html = readFileSync(path.join(folder, "package/sumtrainer/index.html"), "utf8");
        const named = new Set([
            "sumtrainer/index.html",
            ...[...html.matchAll(/(?:src|href)="([^"#]+)"/g)].map((found) =>
                path.posix.normalize(`sumtrainer/${found[1]}`),
            ),
        ]);
        const files = [...fetched]
            .filter((address) => address.startsWith("/package/"))
            .map((address) => address.slice("/package/".length));
        assert.deepEqual(
            files.filter((file) => !named.has(file)),
            [],
            "files the page does not name",
        );
        assert.ok(
            files.some((file) => file.endsWith(".wasm")) &&
                statSync(path.join(folder, "package/sumtrainer/index.html")).size > 0,
        );
    },
);
