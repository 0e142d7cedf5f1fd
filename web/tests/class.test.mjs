// The teacher's page of a class's results: seeded pupils' lessons played by clicks, each saved
// from its report into one folder with a duplicate, a damaged file and another program's CSV; the
// page opened on the files in two orders shows every pupil × step cell as the judge counted the
// same clicks, as many wrong entries at each step, the duplicate dropped and every bad file named;
// it prints a class of 30 on one A4 page, passes axe-core, and asks for nothing and stores nothing
// while it reads. Pictures land in TRAINER_REPORT_PICTURES.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { LaunchChromium, require } from "./lib/chromium.mjs";
import { kSteps, Lesson, WatchStorage } from "./lib/lesson.mjs";
import { StartServer, TTrainerPage } from "./lib/trainer.mjs";

const kPictures = process.env.TRAINER_REPORT_PICTURES ?? path.join(tmpdir(), "trainer-report");
// Pupils of two classes, one name in both; their seeds and their lessons' lengths.
const kPupils = [
    { pupil: "Иванова Аня", className: "5а", seed: 31, tasks: 4 },
    { pupil: "Петров Ёжик", className: "5а", seed: 32, tasks: 3 },
    { pupil: "Сидоров Миша", className: "5а", seed: 33, tasks: 4 },
    { pupil: "Иванова Аня", className: "5б", seed: 34, tasks: 3 },
    { pupil: "Кузнецова Оля", className: "5б", seed: 35, tasks: 4 },
];

let browser;
let server;
let folder;
const played = [];

before(async () => {
    mkdirSync(kPictures, { recursive: true });
    folder = mkdtempSync(path.join(tmpdir(), "trainer-class-"));
    server = await StartServer({ testModule: true });
    browser = await LaunchChromium({ serviceWorkers: "block", acceptDownloads: true });
    await WatchStorage(browser);
    // Each pupil's lesson played and saved from the report, with who typed in.
    for (const pupil of kPupils) {
        const trainer = await TTrainerPage.Open(browser, server, "sumtrainer", {
            seed: pupil.seed,
        });
        const { judge } = await Lesson(trainer, pupil.seed, pupil.tasks);
        await trainer.Page.getByRole("link", { name: "Итоги занятия" }).click();
        const report = trainer.Page.locator("dialog.report-dialog[open] section.report");
        // The report leads the teacher to the class page, in a tab of its own.
        assert.deepEqual(
            await report
                .getByRole("link", { name: "Итоги класса" })
                .evaluate((link) => [link.getAttribute("href"), link.target]),
            ["../class/", "_blank"],
        );
        await report.getByRole("textbox", { name: "Ученик" }).fill(pupil.pupil);
        await report.getByRole("textbox", { name: "Класс" }).fill(pupil.className);
        const [download] = await Promise.all([
            trainer.Page.waitForEvent("download"),
            report.getByRole("button", { name: "Сохранить", exact: true }).click(),
        ]);
        const file = path.join(folder, download.suggestedFilename());
        await download.saveAs(file);
        played.push({ ...pupil, judge, file });
        await trainer.Close();
    }
    // A copy of a session, a file cut short, and another program's table.
    copyFileSync(played[0].file, path.join(folder, "копия.csv"));
    const text = readFileSync(played[1].file, "utf8");
    writeFileSync(path.join(folder, "обрезан.csv"), text.slice(0, text.length - 40));
    writeFileSync(path.join(folder, "оценки.csv"), "Фамилия;Оценка\r\nИванова;5\r\n");
});

after(async () => {
    await browser?.close();
    await server?.stop();
    rmSync(folder, { recursive: true, force: true });
});

async function OpenClass() {
    const page = await browser.newPage();
    const problems = [];
    page.on("pageerror", (error) => problems.push(error.message));
    await page.goto(`${server.url}class/`);
    await page.locator("html[data-ready]").waitFor({ timeout: 10000 });
    return { page, problems };
}

// The pupils' table as shown: each row's cells by the columns' accessible names.
async function ShownClass(page) {
    return page.evaluate(() => {
        const table = document.querySelector("table.class-pupils");
        const titles = [...table.tHead.rows[1].cells].map(
            (cell) =>
                cell.querySelector("button").getAttribute("aria-label") ??
                cell.textContent.replace(/ [▲▼]$/, ""),
        );
        const rows = [...table.tBodies[0].rows].map((row) =>
            Object.fromEntries(
                [...row.cells].map((cell, index) => [titles[index], cell.textContent]),
            ),
        );
        const meanings = [...document.querySelectorAll(".class-meaning")].map((part) =>
            [...part.querySelectorAll("li")].map((item) => item.textContent),
        );
        const skipped = [...document.querySelectorAll(".class-skipped li")].map(
            (item) => item.textContent,
        );
        return {
            titles,
            rows,
            meanings,
            skipped,
            chart: document.querySelector(".class-chart figcaption").textContent,
        };
    });
}

function Files(order) {
    const names = [
        ...played.map((pupil) => pupil.file),
        ...["копия.csv", "обрезан.csv", "оценки.csv"].map((name) => path.join(folder, name)),
    ];
    return order === "reversed" ? names.reverse() : names;
}

test("the class page shows the judge's count of every pupil and step, drops the duplicate and names the bad files", async () => {
    const stepNames = [
        "Общий знаменатель",
        "Множитель первой дроби",
        "Множитель второй дроби",
        "Числитель ответа",
    ];
    let first;
    for (const order of ["as saved", "reversed"]) {
        const { page, problems } = await OpenClass();
        const requests = [];
        page.on("request", (request) => requests.push(request.url()));
        await page.locator("#class-files").setInputFiles(Files(order));
        await page.locator("table.class-pupils").waitFor({ timeout: 10000 });
        const shown = await ShownClass(page);
        assert.equal(shown.rows.length, kPupils.length, order);
        const all = played.map((pupil) => pupil.judge.Totals());
        assert.ok(
            all.some((totals) => totals.errors > 0) &&
                all.some((totals) => totals.missing.some(Boolean)),
            "the lessons meet errors and empty checks",
        );
        for (const pupil of played) {
            const row = shown.rows.find(
                (each) => each["Ученик"] === pupil.pupil && each["Класс"] === pupil.className,
            );
            assert.ok(row, `${pupil.className} ${pupil.pupil} shown`);
            const totals = pupil.judge.Totals();
            const expected = { "Задач дано": String(totals.tasks), Решено: String(totals.solved) };
            stepNames.forEach((name, step) => {
                expected[`${name}: ошибок`] = String(totals.wrong[step]);
                expected[`${name}: пустых проверок`] = String(totals.missing[step]);
            });
            for (const [title, value] of Object.entries(expected))
                assert.equal(row[title], value, `${pupil.pupil} ${pupil.className}: ${title}`);
        }
        // Every wrong entry counted once under what it means (no step has more than five
        // meanings, all of them shown).
        for (let step = 0; step < kSteps; ++step) {
            const counted = shown.meanings[step].reduce(
                (sum, item) => sum + Number(item.match(/: ([0-9]+) \(/)?.[1] ?? 0),
                0,
            );
            assert.equal(
                counted,
                played.reduce((sum, pupil) => sum + pupil.judge.Totals().wrong[step], 0),
                `${stepNames[step]}: wrong entries`,
            );
        }
        assert.deepEqual(
            shown.skipped
                .map((line) => line.split(" — ")[0] + " — " + line.split(" — ")[1].split(":")[0])
                .sort(),
            [
                "копия.csv — повтор",
                "обрезан.csv — повреждён",
                "оценки.csv — не файл итогов занятия",
            ],
        );
        assert.match(
            shown.skipped.find((line) => line.startsWith("копия.csv")),
            new RegExp(path.basename(played[0].file)),
        );
        if (first) assert.deepEqual(shown, first, "the same class whatever the files' order");
        first = shown;
        assert.match(shown.chart, /^Ошибки класса по шагам: /);
        // Sorted by a step's errors, most first on the second press.
        const column = page.getByRole("button", { name: `${stepNames[0]}: ошибок` });
        await column.click();
        await column.click();
        const sorted = await page
            .locator("table.class-pupils tbody tr")
            .evaluateAll((rows) => rows.map((row) => Number(row.cells[4].textContent)));
        assert.deepEqual(
            sorted,
            [...sorted].sort((a, b) => b - a),
        );
        // Nothing was asked for and nothing stored while the files were read and shown.
        assert.deepEqual(
            requests.filter((url) => !url.startsWith("blob:")),
            [],
        );
        assert.deepEqual(await page.evaluate(() => globalThis.trainerTestWrites), []);
        assert.deepEqual(problems, []);
        if (order === "as saved") {
            await page.setViewportSize({ width: 1100, height: 1300 });
            await page.screenshot({ path: path.join(kPictures, "class.png"), fullPage: true });
            await page.evaluate(readFileSync(require.resolve("axe-core/axe.min.js"), "utf8"));
            const result = await page.evaluate(() => globalThis.axe.run(document));
            assert.deepEqual(
                result.violations.map(
                    (violation) =>
                        `${violation.id}: ${violation.nodes.map((node) => node.target).join(" ")}`,
                ),
                [],
            );
            const [download] = await Promise.all([
                page.waitForEvent("download"),
                page.getByRole("button", { name: "Сохранить" }).click(),
            ]);
            const saved = readFileSync(await download.path(), "utf8");
            assert.equal(
                saved.split("\r\n").filter(Boolean).length,
                kPupils.length + 1,
                "the class table saved, a line a pupil",
            );
        }
        await page.close();
    }
});

test("a folder chosen and files dropped open the same class as the picker", async () => {
    const shown = [];
    for (const how of ["picker", "folder", "drop"]) {
        const { page, problems } = await OpenClass();
        if (how === "picker") {
            await page.locator("#class-files").setInputFiles(Files("as saved"));
        } else if (how === "folder") {
            await page.locator("#class-folder").setInputFiles(folder);
        } else {
            const files = Files("as saved").map((file) => ({
                name: path.basename(file),
                text: readFileSync(file, "utf8"),
            }));
            await page.evaluate((dropped) => {
                const transfer = new DataTransfer();
                for (const { name, text } of dropped)
                    transfer.items.add(new File([text], name, { type: "text/csv" }));
                document.body.dispatchEvent(
                    new DragEvent("drop", {
                        dataTransfer: transfer,
                        bubbles: true,
                        cancelable: true,
                    }),
                );
            }, files);
        }
        await page.locator("table.class-pupils").waitFor({ timeout: 10000 });
        const class_ = await ShownClass(page);
        // A folder's files are named by their path within it.
        class_.skipped = class_.skipped.map((line) => line.replace(/[^ «]*\//g, ""));
        shown.push(class_);
        assert.deepEqual(problems, [], how);
        await page.close();
    }
    assert.deepEqual(shown[1], shown[0], "the folder");
    assert.deepEqual(shown[2], shown[0], "the drop");
});

test("a class of 30 prints on one A4 page", async () => {
    // 30 pupils' files: the played ones, and copies of them under other names and sessions.
    const names = [];
    for (let index = 0; index < 30; ++index) {
        const source = readFileSync(played[index % played.length].file, "utf8");
        const name = path.join(folder, `ученик-${index}.csv`);
        writeFileSync(
            name,
            source
                .replace(/\r\nУченик;[^\r]*\r\n/, `\r\nУченик;Ученик номер ${index}\r\n`)
                .replace(/\r\nСеанс;[^\r]*\r\n/, `\r\nСеанс;s-${index}\r\n`),
        );
        names.push(name);
    }
    const { page } = await OpenClass();
    await page.locator("#class-files").setInputFiles(names);
    await page.locator("table.class-pupils tbody tr").nth(29).waitFor({ timeout: 10000 });
    const pdf = path.join(kPictures, "class-print.pdf");
    await page.pdf({ path: pdf, format: "A4", preferCSSPageSize: true });
    const info = execFileSync("pdfinfo", [pdf], { encoding: "utf8" });
    assert.match(info, /^Pages:\s+1$/m, info);
    assert.match(info, /^Page size:.* pts \(A4\)$/m, info);
    // Every pupil on it.
    const printed = execFileSync("pdftotext", [pdf, "-"], { encoding: "utf8" });
    for (let index = 0; index < 30; ++index)
        assert.ok(printed.includes(`Ученик номер ${index}`), `pupil ${index} printed`);
    execFileSync("pdftoppm", [
        "-png",
        "-r",
        "70",
        "-singlefile",
        pdf,
        path.join(kPictures, "class-print"),
    ]);
    await page.close();
});
