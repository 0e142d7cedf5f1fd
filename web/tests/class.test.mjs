// The teacher's page of a class's results, in the engine TRAINER_ENGINE names: 25 seeded pupils'
// lessons of two classes (in Firefox and WebKitGTK the first of each, TRAINER_CLASS_PUPILS)
// played by clicks, "Сброс" in some, one long enough that its first tasks are dropped; each saved
// from its report as the browser saves a download, into one folder with a duplicate, a damaged
// file and another program's CSV. The page opened on the files in two orders shows every pupil ×
// step cell as the judge counted the same clicks, as many wrong entries at each step, the
// duplicate dropped and every bad file named; a folder chosen and files dropped open the same
// class; the class played and one of 30 print on one A4 page each; it passes axe-core, and asks
// for nothing and stores nothing while it reads. What an engine cannot do is said in the output.
// Chromium's pictures land in TRAINER_REPORT_PICTURES.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { require } from "./lib/chromium.mjs";
import { SaveDownload } from "./lib/downloads.mjs";
import { TellCannot } from "./lib/engine-page.mjs";
import { kEngine, LaunchBrowser } from "./lib/engines.mjs";
import { kKeptTasks, kSteps, Lesson, WatchStorage } from "./lib/lesson.mjs";
import { StartServer, TTrainerPage } from "./lib/trainer.mjs";

const kPictures = process.env.TRAINER_REPORT_PICTURES ?? path.join(tmpdir(), "trainer-report");
// Two classes; "Иванова Аня" is in both, two pupils that the page must not take for one.
const kClasses = {
    "5а": "Иванова Аня, Петров Ёжик, Сидоров Миша, Кузнецова Оля, Смирнов Петя, Попова Даша, Васильев Коля, Соколова Маша, Михайлов Ваня, Новикова Катя, Фёдоров Саша, Морозова Лена, Волков Дима",
    "5б": "Иванова Аня, Алексеева Вера, Лебедев Гоша, Семёнова Зоя, Егоров Илья, Павлова Нина, Козлов Лёша, Степанова Юля, Николаев Федя, Орлова Тоня, Андреев Рома, Макарова Света",
};
// Lessons of two or three tasks (one of two has its "Сброс" after the first); one long lesson,
// whose first task and those left at once after it are more than its file keeps. The engines
// driven over WebDriver, where each click costs two to three times Chromium's, play the first
// TRAINER_CLASS_PUPILS of each class (all 25 by default); the long lesson and the name in both
// classes are among them.
const kLongLesson = 1;
const kPerClass = Number(process.env.TRAINER_CLASS_PUPILS ?? 25) / 2;
const kPupils = Object.entries(kClasses)
    .flatMap(([className, names]) =>
        names.split(", ").map((pupil, place) => ({ pupil, className, place })),
    )
    .map((pupil, index) => ({
        ...pupil,
        seed: 31 + index,
        tasks: 2 + (index % 2),
        leave: index === kLongLesson ? kKeptTasks : 0,
    }))
    .filter((pupil) => pupil.place < kPerClass);
const kStepNames = [
    "Общий знаменатель",
    "Множитель первой дроби",
    "Множитель второй дроби",
    "Числитель ответа",
];
const kBadFiles = ["копия.csv", "обрезан.csv", "оценки.csv"];
const kReport = "dialog.report-dialog[open] section.report";

let browser;
let server;
let folder;
let downloads;
const played = [];

// A pointer's click in the middle of the shown element that the selector (and its text, when
// given) finds, once there is one: scrolled into view first, as a user scrolls to it, and once
// it has stayed in place for two frames and nothing lies over its middle (a report still laid out
// moves its buttons).
async function ClickOn(page, selector, text = null) {
    const at = async ([aimed, wanted]) => {
        const element = [...document.querySelectorAll(aimed)].find(
            (each) => (wanted === null || each.textContent === wanted) && each.checkVisibility(),
        );
        if (!element) return null;
        element.scrollIntoView({ block: "center" });
        const middle = () => {
            const box = element.getBoundingClientRect();
            return [box.left + box.width / 2, box.top + box.height / 2];
        };
        const before = middle();
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        const [x, y] = middle();
        const hit = document.elementFromPoint(x, y);
        return x === before[0] && y === before[1] && hit && element.contains(hit) ? [x, y] : null;
    };
    await page.waitForFunction(at, [selector, text]);
    const [x, y] = await page.evaluate(at, [selector, text]);
    await page.mouse.click(x, y);
}

// Files chosen in a file input as in its dialog: playwright's in Chromium, the engine adapter's
// (WebDriver BiDi's input.setFiles, WebDriver's Element Send Keys) in the others.
async function ChooseFiles(page, selector, files) {
    if (kEngine === "chromium") await page.locator(selector).setInputFiles(files);
    else await page.SetInputFiles(selector, files);
}

// A pupil's lesson played by clicks, the report opened, who typed in, and its file saved.
async function PlayAndSave(pupil) {
    const trainer = await TTrainerPage.Open(browser, server, "sumtrainer", { seed: pupil.seed });
    const { judge } = await Lesson(trainer, pupil.seed, pupil.tasks, { leave: pupil.leave });
    const page = trainer.Page;
    await ClickOn(page, "a.report-link", "Итоги занятия");
    // The report leads the teacher to the class page, in a tab of its own.
    await page.waitForSelector(`${kReport} a.report-class-link`);
    assert.deepEqual(
        await page.evaluate((report) => {
            const link = document.querySelector(`${report} a.report-class-link`);
            return [link.textContent, link.getAttribute("href"), link.target];
        }, kReport),
        ["Итоги класса", "../class/", "_blank"],
    );
    for (const [index, text] of [pupil.pupil, pupil.className].entries()) {
        await ClickOn(page, `${kReport} label.report-field:nth-of-type(${index + 1}) input`);
        await page.keyboard.type(text);
    }
    const file = await SaveDownload(
        browser,
        page,
        () => ClickOn(page, `${kReport} .report-buttons button`, "Сохранить"),
        folder,
    );
    assert.deepEqual(
        trainer.Problems.filter((problem) => !problem.endsWith("blocked by Playwright")),
        [],
        `${pupil.pupil} ${pupil.className}`,
    );
    await trainer.Close();
    return { ...pupil, judge, file };
}

before(async () => {
    mkdirSync(kPictures, { recursive: true });
    folder = mkdtempSync(path.join(tmpdir(), "trainer-class-"));
    downloads = mkdtempSync(path.join(tmpdir(), "trainer-downloads-"));
    server = await StartServer({ testModule: true });
    browser = await LaunchBrowser({ serviceWorkers: "block", downloads });
    for (const pupil of kPupils) played.push(await PlayAndSave(pupil));
    // A copy of a session, a file cut short, and another program's table.
    copyFileSync(played[0].file, path.join(folder, kBadFiles[0]));
    const text = readFileSync(played[1].file, "utf8");
    writeFileSync(path.join(folder, kBadFiles[1]), text.slice(0, text.length - 40));
    writeFileSync(path.join(folder, kBadFiles[2]), "Фамилия;Оценка\r\nИванова;5\r\n");
});

after(async () => {
    await browser?.close();
    await server?.stop();
    for (const made of [folder, downloads])
        if (made) rmSync(made, { recursive: true, force: true });
});

// The class page, watched from the moment it has loaded and made its own requests (its files,
// its icon, the site's version check for offline use): its errors, its requests (the engine's own
// record where it keeps one, and the page's resource timing in every engine) and its writes to
// any store.
async function OpenClass() {
    const page = await browser.newPage();
    const problems = [];
    const requests = [];
    page.on("pageerror", (error) => problems.push(error.message));
    page.on("request", (request) => requests.push(request.url()));
    await WatchStorage(page);
    await page.goto(`${server.url}class/`);
    await page.waitForSelector("html[data-ready]", { state: "attached" });
    await page.waitForFunction(
        () =>
            document.readyState === "complete" &&
            performance
                .getEntriesByType("resource")
                .some((entry) => entry.name.includes("/sw.js?check=")),
    );
    const { since, loaded } = await page.evaluate(() => ({
        since: performance.now(),
        loaded: performance.getEntriesByType("resource").map((entry) => entry.name),
    }));
    // The engine's record has told every request of the load, and no more is kept of it.
    if (kEngine !== "webkit") {
        const until = Date.now() + 15000;
        while (!loaded.every((url) => requests.includes(url))) {
            assert.ok(Date.now() < until, `the engine told the page's requests: ${requests}`);
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
    }
    requests.length = 0;
    return {
        page,
        problems,
        // What was asked for and written since the page was watched. The site's worker, which
        // the browser fetches and looks at again for offline use, and a print's pictures given
        // inline (data:) or made in the page (blob:) are no request for anything of the files.
        async Asked() {
            const timed = await page.evaluate(
                (from) =>
                    performance
                        .getEntriesByType("resource")
                        .filter((entry) => entry.startTime >= from)
                        .map((entry) => entry.name),
                since,
            );
            return {
                requests: [...requests, ...timed].filter(
                    (url) =>
                        !/^(blob|data):/.test(url) &&
                        new URL(url).href !== new URL("sw.js", server.url).href &&
                        !new URL(url).href.startsWith(`${new URL("sw.js?v=", server.url).href}`),
                ),
                writes: await page.evaluate(() => globalThis.trainerTestWrites),
            };
        },
    };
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
        ...kBadFiles.map((name) => path.join(folder, name)),
    ];
    return order === "reversed" ? names.reverse() : names;
}

// The page printed to PDF: one A4 page with every pupil named on it.
async function PrintsOnOnePage(page, pupils, file) {
    const pdf = path.join(kPictures, `${file}.pdf`);
    await page.pdf({ path: pdf, format: "A4", preferCSSPageSize: true });
    const info = execFileSync("pdfinfo", [pdf], { encoding: "utf8" });
    assert.match(info, /^Pages:\s+1$/m, info);
    assert.match(info, /^Page size:.* pts \(A4\)$/m, info);
    const printed = execFileSync("pdftotext", [pdf, "-"], { encoding: "utf8" });
    for (const pupil of pupils) assert.ok(printed.includes(pupil), `${pupil} printed`);
    return pdf;
}

// Chromium prints by its protocol's Page.printToPDF and Firefox by WebDriver BiDi's
// browsingContext.print; WebKitGTK's WebDriver has no command that prints.
const kNoPrint =
    kEngine === "webkit" && "WebKitWebDriver has no Print command: the print is not checked";

test("the class page shows the judge's count of every pupil and step, drops the duplicate and names the bad files", async () => {
    const long = played.find((pupil) => pupil.leave > 0).judge;
    assert.ok(
        long.Tasks.length > kKeptTasks &&
            long.Totals().wrong.some((count, step) => count > long.KeptWrong()[step]),
        "the long lesson's dropped tasks had wrong entries",
    );
    const all = played.map((pupil) => pupil.judge.Totals());
    assert.ok(
        all.some((totals) => totals.errors > 0) &&
            all.some((totals) => totals.missing.some(Boolean)) &&
            all.some((totals) => totals.resets > 0) &&
            all.some((totals) => totals.unsolved > 0),
        "the lessons meet errors, empty checks, a reset and tasks left unsolved",
    );
    let first;
    for (const order of ["as saved", "reversed"]) {
        const { page, problems, Asked } = await OpenClass();
        await ChooseFiles(page, "#class-files", Files(order));
        await page.waitForSelector("table.class-pupils");
        const shown = await ShownClass(page);
        assert.equal(shown.rows.length, kPupils.length, order);
        for (const pupil of played) {
            const row = shown.rows.find(
                (each) => each["Ученик"] === pupil.pupil && each["Класс"] === pupil.className,
            );
            assert.ok(row, `${pupil.className} ${pupil.pupil} shown`);
            const totals = pupil.judge.Totals();
            const expected = { "Задач дано": String(totals.tasks), Решено: String(totals.solved) };
            kStepNames.forEach((name, step) => {
                expected[`${name}: ошибок`] = String(totals.wrong[step]);
                expected[`${name}: пустых проверок`] = String(totals.missing[step]);
            });
            for (const [title, value] of Object.entries(expected))
                assert.equal(row[title], value, `${pupil.pupil} ${pupil.className}: ${title}`);
        }
        // Every wrong entry of the tasks the files keep counted once under what it means (no
        // step has more than five meanings, all of them shown).
        for (let step = 0; step < kSteps; ++step) {
            const counted = shown.meanings[step].reduce(
                (sum, item) => sum + Number(item.match(/: ([0-9]+) \(/)?.[1] ?? 0),
                0,
            );
            assert.equal(
                counted,
                played.reduce((sum, pupil) => sum + pupil.judge.KeptWrong()[step], 0),
                `${kStepNames[step]}: wrong entries`,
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
        const column = `table.class-pupils button[aria-label="${kStepNames[0]}: ошибок"]`;
        await ClickOn(page, column);
        await page.waitForSelector("table.class-pupils th[aria-sort=ascending] " + "button");
        await ClickOn(page, column);
        await page.waitForSelector("table.class-pupils th[aria-sort=descending]");
        const sorted = await page.evaluate(() =>
            [...document.querySelectorAll("table.class-pupils tbody tr")].map((row) =>
                Number(row.cells[4].textContent),
            ),
        );
        assert.deepEqual(
            sorted,
            [...sorted].sort((a, b) => b - a),
        );
        if (order === "as saved") {
            if (kNoPrint)
                TellCannot("webkit", "print to PDF (WebKitWebDriver has no Print command)");
            else
                await PrintsOnOnePage(
                    page,
                    played.map((pupil) => pupil.pupil),
                    `class-print-played-${kEngine}`,
                );
            if (kEngine === "chromium") {
                await page.setViewportSize({ width: 1100, height: 1300 });
                await page.screenshot({ path: path.join(kPictures, "class.png"), fullPage: true });
            }
            const axe = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
            if (kEngine === "chromium") await page.evaluate(axe);
            else await page.RunScript(axe);
            const violations = await page.evaluate(async () =>
                (await globalThis.axe.run(document)).violations.map(
                    (violation) =>
                        `${violation.id}: ${violation.nodes.map((node) => node.target).join(" ")}`,
                ),
            );
            assert.deepEqual(violations, []);
            const saved = readFileSync(
                await SaveDownload(
                    browser,
                    page,
                    () => ClickOn(page, ".class-buttons button", "Сохранить"),
                    downloads,
                ),
                "utf8",
            );
            assert.equal(
                saved.split("\r\n").filter(Boolean).length,
                kPupils.length + 1,
                "the class table saved, a line a pupil",
            );
        }
        // Nothing was asked for and nothing stored while the files were read, shown, sorted,
        // printed and saved.
        assert.deepEqual(await Asked(), { requests: [], writes: [] }, order);
        assert.deepEqual(problems, []);
        await page.close();
    }
});

// Chromium chooses a folder as the page's folder input asks; the WebDriver commands that choose
// files (BiDi's input.setFiles, classic WebDriver's Element Send Keys) take files alone.
const kNoFolder =
    kEngine !== "chromium" &&
    `choose a folder (${kEngine === "firefox" ? "WebDriver BiDi's input.setFiles refuses one" : "WebKitWebDriver's Element Send Keys gives the folder input nothing"}): the folder input is not tried`;

test("a folder chosen and files dropped open the same class as the picker", async () => {
    const shown = [];
    const ways = ["picker", "drop"];
    if (kNoFolder) TellCannot(kEngine, kNoFolder);
    else ways.push("folder");
    for (const how of ways) {
        const { page, problems } = await OpenClass();
        if (how === "picker") {
            await ChooseFiles(page, "#class-files", Files("as saved"));
        } else if (how === "folder") {
            await ChooseFiles(page, "#class-folder", folder);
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
        await page.waitForSelector("table.class-pupils");
        const class_ = await ShownClass(page);
        // A folder's files are named by their path within it.
        class_.skipped = class_.skipped.map((line) => line.replace(/[^ «]*\//g, ""));
        shown.push(class_);
        assert.deepEqual(problems, [], how);
        await page.close();
    }
    for (const [index, how] of ways.entries())
        assert.deepEqual(shown[index], shown[0], `the ${how}`);
});

test("a class of 30 prints on one A4 page", { skip: kNoPrint }, async () => {
    // 30 pupils' files: the played ones, and copies of them under other names and sessions.
    const names = [];
    for (let index = 0; index < 30; ++index) {
        const source = readFileSync(played[index % played.length].file, "utf8");
        const name = path.join(downloads, `ученик-${index}.csv`);
        writeFileSync(
            name,
            source
                .replace(/\r\nУченик;[^\r]*\r\n/, `\r\nУченик;Ученик номер ${index}\r\n`)
                .replace(/\r\nСеанс;[^\r]*\r\n/, `\r\nСеанс;s-${index}\r\n`),
        );
        names.push(name);
    }
    const { page } = await OpenClass();
    await ChooseFiles(page, "#class-files", names);
    await page.waitForSelector("table.class-pupils tbody tr:nth-child(30)");
    // Names that differ by a number are in its order, as a teacher reads a list: 2 before 10.
    assert.deepEqual(
        await page.evaluate(() =>
            [...document.querySelectorAll("table.class-pupils tbody tr")].map(
                (row) => row.cells[0].textContent,
            ),
        ),
        names.map((_, index) => `Ученик номер ${index}`),
    );
    const pdf = await PrintsOnOnePage(
        page,
        names.map((_, index) => `Ученик номер ${index}`),
        kEngine === "chromium" ? "class-print" : `class-print-${kEngine}`,
    );
    if (kEngine === "chromium")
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
