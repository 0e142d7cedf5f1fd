// The seam between the module and the page, described once in web/bindings/seam.d.ts: the view's
// scripts type-checked against it by Debian's TypeScript compiler, and every kind of reply the
// module gives checked against it key for key (an object literal of a described type may carry
// no key the description lacks, and must carry every key it requires).
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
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
                rootDirs: [kApp, kBindings, path.join(kWebBuild, "fonts")],
            },
            files,
        }),
    );
    try {
        await promisify(execFile)(kCompiler, ["-p", config], { timeout: 60000 });
        return "";
    } catch (error) {
        if (error.code === "ENOENT") {
            throw new Error(`no TypeScript compiler at ${kCompiler}: install Debian's node-typescript (scripts/setup)`);
        }
        return `${error.stdout}${error.stderr}`.trim() || String(error);
    }
}

test("the view reads only what the seam describes", async () => {
    assert.equal(await Complaints([path.join(kApp, "view.js"), path.join(kApp, "page.js"), path.join(kApp, "report.js")]), "");
});

test("every reply of the module is as the seam describes it", async () => {
    const trainer = await TTrainerPage.Open(browser, server, "sumtrainer", { draws: [0, 1, 1, 2] });
    const keys = await trainer.Keys();
    const replies = await trainer.Page.evaluate(
        ({ digit, check }) => {
            const call = (name, types, values) => globalThis.trainerTestModule.ccall(name, "string", types, values);
            return {
                // A digit changes a text; a check without an entry asks for a box.
                TOutcome: [call("TrainerClick", ["string"], [digit]), call("TrainerClick", ["string"], [check])],
                TDesign: [call("TrainerCreate", ["number"], [0]), call("TrainerCreate", ["number"], [1])],
                TStart: [call("TrainerStart", [], [])],
                // The journal of that session: a task drawn, a digit, a check without an entry;
                // then the report once over, and the lesson's file.
                TReport: [
                    call("TrainerReport", ["number", "string", "string", "string", "string"], [0, "Иванова", "5б", "2027-01-15", "09:15"]),
                    call("TrainerReport", ["number", "string", "string", "string", "string"], [1, "", "", "", ""]),
                ],
                TReportFile: [call("TrainerReportFile", ["number", "string", "string", "string", "string"], [0, "Иванова", "5б", "2027-01-15", "09:15"])],
            };
        },
        { digit: keys[0].digits[1], check: keys[1].check },
    );
    // The lesson's file read back by the module's reader, and files it cannot read.
    replies.TReading = await trainer.Page.evaluate(
        (file) => {
            const read = (text) => globalThis.trainerTestModule.ccall("TrainerReadReport", "string", ["string"], [text]);
            return [read(file), read("Фамилия,Оценка\r\nИванов,5\r\n"), read("Файл итогов тренажёра дробей;версия 2\r\n"), read("Файл итогов тренажёра дробей;версия 1\r\n")];
        },
        JSON.parse(replies.TReportFile[0]).text,
    );
    const [readBack, ...unread] = replies.TReading.map((reply) => JSON.parse(reply));
    assert.deepEqual([readBack.fault, readBack.file.pupil, readBack.file.className, readBack.file.program, readBack.file.date], ["", "Иванова", "5б", "сложение", "2027-01-15"]);
    assert.deepEqual(unread.map((reading) => reading.fault), ["not-ours", "newer", "damaged"]);
    // A module of its own, called before TrainerCreate.
    const early = await trainer.Page.evaluate(async () => {
        const { default: createTrainer } = await import("../app/trainer.js");
        // The module's file is named by its content; the page's preload knows the name.
        const wasm = document.querySelector("link[rel=preload][as=fetch]").href;
        const module = await createTrainer({ measureText: () => ({ width: 0, height: 0 }), locateFile: () => wasm });
        return [module.ccall("TrainerStart", "string", [], []), module.ccall("TrainerClick", "string", ["string"], ["Btn_dal"])];
    });
    const outcomes = [...replies.TOutcome, ...replies.TStart, ...early].map((reply) => JSON.parse(reply));
    assert.ok(outcomes.at(-1).error, "a call before TrainerCreate is answered with an error");
    assert.ok(outcomes[0].controls.length > 0 && outcomes[1].messages.length > 0, "the replies show a change and a box");
    const source = path.join(folder, "replies.ts");
    const lines = [`import type { TDesign, TOutcome, TReport, TReportFile, TReading } from ${JSON.stringify(path.join(kBindings, "seam"))};`];
    for (const [index, reply] of replies.TDesign.entries()) lines.push(`export const design${index}: TDesign = ${reply};`);
    for (const [index, outcome] of outcomes.entries()) lines.push(`export const outcome${index}: TOutcome = ${JSON.stringify(outcome)};`);
    for (const [index, reply] of replies.TReport.entries()) lines.push(`export const report${index}: Required<TReport> = ${reply};`);
    for (const [index, reply] of replies.TReportFile.entries()) lines.push(`export const file${index}: Required<TReportFile> = ${reply};`);
    for (const [index, reply] of replies.TReading.entries()) lines.push(`export const reading${index}: TReading = ${reply};`);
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
