// The seam between the module and the page, described once in web/bindings/seam.d.ts and
// exports.list: the view's scripts type-checked against it by Debian's TypeScript compiler, every
// kind of reply the module gives checked against it key for key (an object literal of a described
// type may carry no key the description lacks, and must carry every key it requires), every
// export listed found in the module, and what neither side knows refused by both, with its name:
// the module an operation or a control it does not know, the page a reply naming a control its
// design lacks, each shown as the page's failure to start.
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { promisify } from "node:util";

import { LaunchChromium } from "./lib/chromium.mjs";
import { kSourceRoot, kWebBuild, StartServer, TTrainerPage } from "./lib/trainer.mjs";

const kBindings = path.join(kSourceRoot, "web/bindings");
const kApp = path.join(kSourceRoot, "web/site/app");
const kCompiler = process.env.TRAINER_TSC ?? "/usr/bin/tsc";

let browser;
let server;
let folder;

before(async () => {
    folder = mkdtempSync(path.join(tmpdir(), "trainer-seam-"));
    server = await StartServer({ testModule: true });
    browser = await LaunchChromium();
});

after(async () => {
    await browser?.close();
    await server?.stop();
    rmSync(folder, { recursive: true, force: true });
});

// The compiler's complaints about the files, with the module's own declarations and the made
// font tables found beside the view's sources as the site's build puts them together.
async function Complaints(files) {
    const config = path.join(folder, "tsconfig.json");
    writeFileSync(
        config,
        JSON.stringify({
            compilerOptions: {
                allowJs: true,
                checkJs: true,
                noEmit: true,
                target: "es2022",
                module: "es2022",
                moduleResolution: "node",
                lib: ["es2022", "dom"],
                rootDirs: [
                    kApp,
                    kBindings,
                    path.join(kWebBuild, "fonts"),
                    path.join(kWebBuild, "seam"),
                ],
            },
            files,
        }),
    );
    try {
        await promisify(execFile)(kCompiler, ["-p", config], { timeout: 60000 });
        return "";
    } catch (error) {
        if (error.code === "ENOENT") {
            throw new Error(
                `no TypeScript compiler at ${kCompiler}: install Debian's node-typescript (scripts/setup)`,
            );
        }
        return `${error.stdout}${error.stderr}`.trim() || String(error);
    }
}

test("the view reads only what the seam describes", async () => {
    assert.equal(
        await Complaints([
            path.join(kApp, "view.js"),
            path.join(kApp, "page.js"),
            path.join(kApp, "report.js"),
            path.join(kApp, "scorm.js"),
        ]),
        "",
    );
});

test("the class page reads only what the seam describes", async () => {
    assert.equal(await Complaints([path.join(kApp, "class-page.js")]), "");
});

test("every reply of the module is as the seam describes it", async () => {
    const trainer = await TTrainerPage.Open(browser, server, "sumtrainer", {
        tasks: [[2, 3, 3, 4]],
    });
    const keys = await trainer.Keys();
    const replies = await trainer.Page.evaluate(
        ({ digit, check, firstCheck }) => {
            const call = (name, types, values) =>
                globalThis.trainerTestModule.ccall(name, "string", types, values);
            return {
                // A digit changes a text; a check without an entry asks for a box.
                TOutcome: [
                    call("TrainerClick", ["string"], [digit]),
                    call("TrainerClick", ["string"], [check]),
                ],
                // What a learning platform is told of that: a wrong check, then "Закрыть".
                TScormUpdate: [
                    call("TrainerClick", ["string"], [firstCheck]) &&
                        call("TrainerScorm", ["number", "number", "number"], [0, -3600000, 0]),
                    call("TrainerScorm", ["number", "number", "number"], [1, -3600000, 0]),
                ],
                TDesign: [
                    call("TrainerCreate", ["string"], ["subtract"]),
                    call("TrainerCreate", ["string"], ["add"]),
                ],
                TStart: [call("TrainerStart", [], [])],
                // The journal of that session: a task drawn, a digit, a check without an entry;
                // then the report once over, and the lesson's file.
                TReport: [
                    call(
                        "TrainerReport",
                        ["number", "string", "string", "string", "string"],
                        [0, "Иванова", "5б", "2027-01-15", "09:15"],
                    ),
                    call(
                        "TrainerReport",
                        ["number", "string", "string", "string", "string"],
                        [1, "", "", "", ""],
                    ),
                ],
                TReportFile: [
                    call(
                        "TrainerReportFile",
                        ["number", "string", "string", "string", "string"],
                        [0, "Иванова", "5б", "2027-01-15", "09:15"],
                    ),
                ],
            };
        },
        { digit: keys[0].digits[1], check: keys[1].check, firstCheck: keys[0].check },
    );
    // The lesson's file read back by the module's reader, and files it cannot read.
    replies.TReading = await trainer.Page.evaluate((file) => {
        const read = (text) =>
            globalThis.trainerTestModule.ccall("TrainerReadReport", "string", ["string"], [text]);
        return [
            read(file),
            read("Фамилия,Оценка\r\nИванов,5\r\n"),
            read("Файл итогов тренажёра дробей;версия 2\r\n"),
            read("Файл итогов тренажёра дробей;версия 1\r\n"),
        ];
    }, JSON.parse(replies.TReportFile[0]).text);
    // A class of that file, its copy and a foreign file, made by the module from their texts.
    replies.TClass = await trainer.Page.evaluate((file) => {
        const call = (name, types, values) =>
            globalThis.trainerTestModule.ccall(name, "string", types, values);
        call("TrainerClassClear", [], []);
        call("TrainerClassAdd", ["string", "string"], ["итоги-5б-иванова.csv", file]);
        call("TrainerClassAdd", ["string", "string"], ["копия.csv", file]);
        call("TrainerClassAdd", ["string", "string"], ["оценки.csv", "Фамилия;Оценка\r\n"]);
        return [call("TrainerClassReport", [], [])];
    }, JSON.parse(replies.TReportFile[0]).text);
    const [group] = replies.TClass.map((reply) => JSON.parse(reply));
    assert.deepEqual(
        [
            group.read,
            group.pupils.map((pupil) => `${pupil.className} ${pupil.pupil}`),
            group.skipped.map((file) => `${file.name}: ${file.fault}`),
        ],
        [1, ["5б Иванова"], ["копия.csv: duplicate", "оценки.csv: not-ours"]],
    );
    const [readBack, ...unread] = replies.TReading.map((reply) => JSON.parse(reply));
    assert.deepEqual(
        [
            readBack.fault,
            readBack.file.pupil,
            readBack.file.className,
            readBack.file.program,
            readBack.file.date,
        ],
        ["", "Иванова", "5б", "сложение", "2027-01-15"],
    );
    assert.deepEqual(
        unread.map((reading) => reading.fault),
        ["not-ours", "newer", "damaged"],
    );
    // A module of its own, called before TrainerCreate.
    const early = await trainer.Page.evaluate(async () => {
        const { default: createTrainer } = await import("../app/trainer.js");
        // The module's file is named by its content; the page's preload knows the name.
        const wasm = document.querySelector("link[rel=preload][as=fetch]").href;
        const module = await createTrainer({
            measureText: () => ({ width: 0, height: 0 }),
            locateFile: () => wasm,
        });
        return [
            module.ccall("TrainerStart", "string", [], []),
            module.ccall("TrainerClick", "string", ["string"], ["Btn_dal"]),
        ];
    });
    const outcomes = [...replies.TOutcome, ...replies.TStart].map((reply) => JSON.parse(reply));
    const refusals = early.map((reply) => JSON.parse(reply));
    assert.ok(
        refusals.every((refusal) => refusal.refused.includes("TrainerCreate")),
        "a call before TrainerCreate is refused",
    );
    assert.ok(
        outcomes[0].controls.length > 0 && outcomes[1].messages.length > 0,
        "the replies show a change and a box",
    );
    const source = path.join(folder, "replies.ts");
    const scorm = replies.TScormUpdate.map((reply) => JSON.parse(reply));
    assert.ok(
        scorm[0].values.some(([element]) => element === "cmi.interactions.0.result") &&
            scorm[1].commit,
        "the platform is told of the check and of the end",
    );
    const lines = [
        `import type { TDesign, TOutcome, TRefusal, TReport, TReportFile, TReading, TClass, TScormUpdate } from ${JSON.stringify(path.join(kBindings, "seam"))};`,
    ];
    for (const [index, reply] of replies.TDesign.entries())
        lines.push(`export const design${index}: TDesign = ${reply};`);
    for (const [index, outcome] of outcomes.entries())
        lines.push(`export const outcome${index}: TOutcome = ${JSON.stringify(outcome)};`);
    for (const [index, refusal] of refusals.entries())
        lines.push(`export const refusal${index}: TRefusal = ${JSON.stringify(refusal)};`);
    for (const [index, reply] of replies.TReport.entries())
        lines.push(`export const report${index}: Required<TReport> = ${reply};`);
    for (const [index, reply] of replies.TScormUpdate.entries())
        lines.push(`export const scorm${index}: TScormUpdate = ${reply};`);
    for (const [index, reply] of replies.TReportFile.entries())
        lines.push(`export const file${index}: Required<TReportFile> = ${reply};`);
    for (const [index, reply] of replies.TReading.entries())
        lines.push(`export const reading${index}: TReading = ${reply};`);
    for (const [index, reply] of replies.TClass.entries())
        lines.push(`export const class${index}: TClass = ${reply};`);
    writeFileSync(source, `${lines.join("\n")}\n`);
    assert.equal(await Complaints([source]), "");
    await trainer.Close();
});

test("the check finds a key the seam does not describe, and one it lacks", async () => {
    const source = path.join(folder, "wrong.ts");
    writeFileSync(
        source,
        `import type { TOutcome } from ${JSON.stringify(path.join(kBindings, "seam"))};\n` +
            'export const extra: TOutcome = { controls: [], messages: [], error: "", close: false, caption: "" };\n' +
            'export const lacking: TOutcome = { controls: [], messages: [], error: "" };\n',
    );
    const complaints = await Complaints([source]);
    assert.match(complaints, /wrong\.ts\(2,[0-9]+\).*caption/);
    assert.match(complaints, /wrong\.ts\(3,[0-9]+\).*close/);
});

// The exports each description lists: the site's, and the test build's beside it.
function Listed(file) {
    return readFileSync(file, "utf8")
        .split("\n")
        .map((line) => line.trim())
        .filter((line) => line && !line.startsWith("#"))
        .map((line) => line.split(/\s+/)[0]);
}

test("every export the description lists is a function of the module, and the page calls only those", async () => {
    const listed = [
        ...Listed(path.join(kBindings, "exports.list")),
        ...Listed(path.join(kSourceRoot, "web/tests/module/exports.list")),
    ];
    assert.ok(listed.includes("TrainerCreate") && listed.includes("TrainerTestKeys"));
    const trainer = await TTrainerPage.Open(browser, server, "sumtrainer", {
        tasks: [[2, 3, 3, 4]],
    });
    const missing = await trainer.Page.evaluate(
        (names) =>
            names.filter((name) => typeof globalThis.trainerTestModule[`_${name}`] !== "function"),
        listed,
    );
    assert.deepEqual(missing, []);
    await trainer.Close();
    const calls = readFileSync(path.join(kWebBuild, "seam/calls.js"), "utf8");
    const called = [...calls.matchAll(/ccall\("([A-Za-z]+)"/g)].map((found) => found[1]);
    assert.deepEqual(
        called,
        Listed(path.join(kBindings, "exports.list")),
        "calls.js calls the site's exports, each once",
    );
    for (const source of ["view.js", "page.js", "report.js"]) {
        assert.doesNotMatch(
            readFileSync(path.join(kApp, source), "utf8"),
            /ccall/,
            `${source} calls the module only through calls.js`,
        );
    }
});

test("the module refuses an operation or a control it does not know, by its name, and goes on", async () => {
    const trainer = await TTrainerPage.Open(browser, server, "sumtrainer", {
        tasks: [[2, 3, 3, 4]],
    });
    const keys = await trainer.Keys();
    const replies = await trainer.Page.evaluate(
        ({ digit }) => {
            const call = (name, types, values) =>
                JSON.parse(globalThis.trainerTestModule.ccall(name, "string", types, values));
            return {
                operation: call("TrainerCreate", ["string"], ["multiply"]),
                unnamed: call("TrainerCreate", ["string"], [""]),
                control: call("TrainerClick", ["string"], ["SpeedButton999"]),
                label: call("TrainerClick", ["string"], ["Label1"]),
                digit: call("TrainerClick", ["string"], [digit]),
            };
        },
        { digit: keys[0].digits[1] },
    );
    assert.match(replies.operation.refused, /«multiply».*add, subtract/);
    assert.match(replies.unnamed.refused, /«»/);
    assert.match(replies.control.refused, /«SpeedButton999»/);
    // A control of the form that is no button does nothing; the refused calls left the form as
    // it was, so a digit still goes where it went.
    assert.deepEqual(replies.label, { controls: [], messages: [], error: "", close: false });
    assert.equal(replies.digit.controls.find((state) => state.name === "Lbl_zn3")?.text, "1");
    await trainer.Close();
});

// A page made to meet what it does not know: its HTML rewritten as it is served, or the module's
// reply to one call rewritten as the page reads it. In a browser whose service worker would
// serve no page past the rewriting.
async function FailedPage(context, { html, reply, click }) {
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(String(error)));
    if (html) {
        await page.route("**/sumtrainer/", async (route) => {
            const response = await route.fetch();
            route.fulfill({ response, body: html(await response.text()) });
        });
    }
    if (reply) {
        await page.addInitScript((call) => {
            let kept;
            Object.defineProperty(globalThis, "trainerTestModule", {
                get: () => kept,
                set(module) {
                    const ccall = module.ccall;
                    module.ccall = (name, ...rest) => {
                        const answer = ccall(name, ...rest);
                        return name === call
                            ? answer.replace(/"name":"[^"]*"/, '"name":"Lbl_gone"')
                            : answer;
                    };
                    kept = module;
                },
            });
        }, reply);
    }
    await page.goto(`${server.url}sumtrainer/`);
    if (click) {
        await page.waitForSelector("html[data-state=running]");
        await page.locator(`[data-name="${click}"]`).click();
    }
    await page.waitForSelector("html[data-state=failed]", { timeout: 15000 });
    const shown = {
        text: await page.locator("p.failed").textContent(),
        errors,
        stage: await page.locator(".stage").count(),
    };
    await page.close();
    return shown;
}

test("what the page or the module does not know stops the page, which says so and why", async (t) => {
    const keys = await (async () => {
        const trainer = await TTrainerPage.Open(browser, server, "sumtrainer", {
            tasks: [[2, 3, 3, 4]],
        });
        const found = await trainer.Keys();
        await trainer.Close();
        return found;
    })();
    const cases = [
        {
            name: "a page of an unknown operation",
            html: (text) => text.replace('data-operation="add"', 'data-operation="multiply"'),
            named: "«multiply»",
        },
        {
            name: "a page that names no operation",
            html: (text) => text.replace(' data-operation="add"', ""),
            named: "«»",
        },
        {
            name: "a start naming a control the design lacks",
            reply: "TrainerStart",
            named: "«Lbl_gone»",
        },
        {
            name: "a click's reply naming a control the design lacks",
            reply: "TrainerClick",
            click: keys[0].digits[1],
            named: "«Lbl_gone»",
        },
    ];
    const context = await LaunchChromium({ serviceWorkers: "block" });
    t.after(() => context.close());
    for (const failure of cases) {
        const shown = await FailedPage(context, failure);
        assert.match(shown.text, /^Программа не запустилась: /, failure.name);
        assert.ok(shown.text.includes(failure.named), `${failure.name}: ${shown.text}`);
        assert.equal(shown.stage, 0, `${failure.name}: the window is gone`);
        assert.equal(shown.errors.length, 1, `${failure.name}: the console tells the reason`);
        assert.ok(shown.errors[0].includes(failure.named), `${failure.name}: ${shown.errors[0]}`);
    }
});
