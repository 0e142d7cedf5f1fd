// The lesson's report in the browser, after a seeded lesson of clicks on the tasks the test
// module draws from the same seed over the core's own ranges: its totals and errors by step
// against a judge that counts the same clicks (the right answers from the core's session rules),
// the CSV it saves parsed back to the same rows, its print on one A4 page, axe-core's rules, and
// a session that sends nothing and stores nothing. Pictures of the report and of its print land
// in TRAINER_REPORT_PICTURES (the build folder by default).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { LaunchChromium, require } from "./lib/chromium.mjs";
import { ParseKeys } from "./lib/keys.mjs";
import { kSteps, Lesson, WatchStorage } from "./lib/lesson.mjs";
import { StartServer, TTrainerPage } from "./lib/trainer.mjs";

const kPictures = process.env.TRAINER_REPORT_PICTURES ?? path.join(tmpdir(), "trainer-report");
const stepNames = [
    "Общий знаменатель",
    "Множитель первой дроби",
    "Множитель второй дроби",
    "Числитель ответа",
];
const kTasks = 20;

// A step's cell of the tasks' table, "6 (один из знаменателей), 7 (другая ошибка)", as the
// entries alone and as what they mean.
function Entries(cell) {
    return cell.replace(/ \([^)]*\)/g, "");
}
function Meanings(cell) {
    return [...cell.matchAll(/\(([^)]*)\)/g)].map((match) => match[1]);
}

// The totals and the table of errors by step, as the report shows them.
async function ShownTotals(report) {
    await report.evaluate(
        (section) =>
            new Promise((resolve, reject) => {
                const waited = setTimeout(
                    () => reject(new Error("the report's rows did not all come within 5 s")),
                    5000,
                );
                const check = () =>
                    section.hasAttribute("data-complete")
                        ? (clearTimeout(waited), resolve())
                        : requestAnimationFrame(check);
                check();
            }),
    );
    return report.evaluate((section) => {
        const totals = Object.fromEntries(
            [...section.querySelectorAll(".report-totals div")].map((item) => [
                item.querySelector("dt").textContent,
                item.querySelector("dd").textContent,
            ]),
        );
        const steps = [...section.querySelector(".report-steps tbody").rows].map((row) =>
            [...row.cells].map((cell) => cell.textContent),
        );
        const notes = [...section.querySelectorAll(".report-note")].map((note) => note.textContent);
        const tasks = [...section.querySelectorAll(".report-tasks .report-rows [role=row]")]
            .filter((row) => !row.classList.contains("report-gap"))
            .map((row) => [...row.children].map((cell) => cell.textContent));
        return {
            totals,
            steps,
            notes,
            tasks,
            chart: section.querySelector("svg").getAttribute("aria-label"),
        };
    });
}

// RFC 4180 with ";" between fields, as a spreadsheet in a Russian locale takes it: quoted fields
// may hold separators, quotes doubled and line breaks; rows end with CRLF.
function ParseCsv(text) {
    const rows = [];
    let row = [];
    let field = "";
    let quoted = false;
    for (let at = 0; at < text.length; ++at) {
        const character = text[at];
        if (quoted) {
            if (character === '"' && text[at + 1] === '"') {
                field += '"';
                ++at;
            } else if (character === '"') {
                quoted = false;
            } else {
                field += character;
            }
        } else if (character === '"') {
            quoted = true;
        } else if (character === ";") {
            row.push(field);
            field = "";
        } else if (character === "\r" && text[at + 1] === "\n") {
            row.push(field);
            rows.push(row);
            [row, field] = [[], ""];
            ++at;
        } else {
            field += character;
        }
    }
    assert.equal(field, "", "the CSV ends with CRLF");
    assert.equal(row.length, 0, "the CSV ends with CRLF");
    return rows;
}

let browser;
let server;

// The page says so when it cannot keep the site for offline use, as here where the test blocks
// the service worker; any other problem fails the test.
function WithoutBlockedWorker(problems) {
    // Blocked, the worker's registration is refused, and in a window a script opened, already
    // the question for it.
    return problems.filter(
        (problem) =>
            !/Service Worker registration blocked|Failed to get a ServiceWorkerRegistration/.test(
                problem,
            ),
    );
}

before(async () => {
    mkdirSync(kPictures, { recursive: true });
    server = await StartServer({ testModule: true });
    // No service worker, which keeps the site's files as the site's own feature: whatever is then
    // fetched or stored comes from the session and its report.
    browser = await LaunchChromium({ serviceWorkers: "block", acceptDownloads: true });
    await WatchStorage(browser);
    // The test clicks some thirty times faster than a pupil; the page's clock, by which the
    // journal keeps its times, runs as much faster, so that the report's times read as a lesson's.
    await browser.addInitScript(() => {
        const now = performance.now.bind(performance);
        performance.now = () => now() * 30;
    });
});

after(async () => {
    await browser?.close();
    await server?.stop();
});

test(`a seeded lesson of ${kTasks} tasks: the report is the judge's, its CSV and its print`, async () => {
    const seed = Number(process.env.TRAINER_WEB_SEED ?? 18);
    const trainer = await TTrainerPage.Open(browser, server, "sumtrainer", { seed });
    const requests = [];
    trainer.Page.on("request", (request) => requests.push(request.url()));

    const { judge, keys } = await Lesson(trainer, seed, kTasks);
    assert.ok(ParseKeys(keys).length > 200, "the lesson is long enough to prove something");
    const expected = judge.Totals();
    assert.ok(
        expected.errors > 5 && expected.missing.some(Boolean) && expected.unsolved > 0,
        "the lesson meets errors, missing entries and tasks left",
    );

    // The link opens the report over the trainer; on a screen tall enough to show it whole.
    await trainer.Page.setViewportSize({ width: 1024, height: 1400 });
    const link = trainer.Page.getByRole("link", { name: "Итоги занятия" });
    const started = Date.now();
    await link.click();
    const report = trainer.Page.locator("dialog.report-dialog[open] section.report");
    await report.waitFor({ timeout: 5000 });
    const opened = Date.now() - started;
    const shown = await ShownTotals(report);
    assert.deepEqual(
        [
            shown.totals["Задач дано"],
            shown.totals["Решено"],
            shown.totals["Не решено"],
            shown.totals["Ошибок"],
            shown.totals["Сбросов счёта"],
        ],
        [expected.tasks, expected.solved, expected.unsolved, expected.errors, expected.resets].map(
            String,
        ),
    );
    assert.deepEqual(
        shown.steps.map((row) => row.slice(1)),
        expected.wrong.map((count, step) => [
            ["«НОД»", "«1 множитель»", "«2 множитель»", "«сложить»"][step],
            String(count),
            String(expected.missing[step]),
        ]),
    );
    assert.deepEqual(
        shown.tasks.map((row) => [
            row[0],
            ...row.slice(2, 2 + kSteps).map(Entries),
            row[2 + kSteps],
        ]),
        judge.Tasks.map((task, index) => [
            String(
                judge.Tasks.slice(0, index + 1).filter((other) => other.count === task.count)
                    .length,
            ),
            ...task.wrong.map((entries) => entries.join(", ")),
            task.solved ? "решена" : index === judge.Tasks.length - 1 ? "решается" : "не решена",
        ]),
    );
    // The steps with the most errors, every one of a tie named (this seed's lesson has one), and
    // their bars alone red.
    const most = Math.max(...expected.wrong);
    const worst = stepNames
        .filter((_, step) => expected.wrong[step] === most)
        .map((name) => `«${name}»`);
    const named =
        worst.length > 1
            ? `, поровну, в шагах ${worst.slice(0, -1).join(", ")} и ${worst.at(-1)}: по ${most}.`
            : ` в шаге ${worst[0]}: ${most}.`;
    assert.ok(shown.chart.startsWith(`Ошибки по шагам. Больше всего ошибок${named} `), shown.chart);
    assert.deepEqual(
        await report
            .locator("svg rect")
            .evaluateAll((bars) => bars.map((bar) => bar.classList.contains("worst"))),
        expected.wrong.map((count) => count === most),
    );
    // Every wrong entry with what it means beside it.
    assert.deepEqual(
        shown.tasks.map((row) => row.slice(2, 2 + kSteps).map((cell) => Meanings(cell).length)),
        judge.Tasks.map((task) => task.wrong.map((entries) => entries.length)),
    );
    assert.ok(
        shown.tasks
            .flatMap((row) => row.slice(2, 2 + kSteps).flatMap(Meanings))
            .some((meaning) => meaning !== "другая ошибка"),
        "some entry has a meaning of its own",
    );
    await report.screenshot({ path: path.join(kPictures, "report.png") });

    // Saved, with who and when typed in the report: UTF-8 with a BOM, ";" between fields, the
    // format's line, who and when, the totals, the steps, then one row per task under the
    // report's file columns, named by class, pupil, date and time.
    await report.getByRole("textbox", { name: "Ученик" }).fill('Ёлкина "Маша"; 2');
    await report.getByRole("textbox", { name: "Класс" }).fill("5Б");
    const [download] = await Promise.all([
        trainer.Page.waitForEvent("download", { timeout: 5000 }),
        report.getByRole("button", { name: "Сохранить", exact: true }).click({ timeout: 4000 }),
    ]).catch((error) => {
        throw new Error(`${error.message}; the page's problems: ${trainer.Problems.join("; ")}`);
    });
    const today = new Date();
    const date = `${today.getFullYear()}-${String(today.getMonth() + 1).padStart(2, "0")}-${String(today.getDate()).padStart(2, "0")}`;
    assert.match(
        download.suggestedFilename(),
        new RegExp(`^итоги-5б-ёлкина-маша-2-${date}-[0-2][0-9][0-5][0-9]\\.csv$`),
    );
    const bytes = readFileSync(await download.path());
    assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
    const records = ParseCsv(bytes.toString("utf8").slice(1));
    assert.deepEqual(records[0], ["Файл итогов тренажёра дробей", "версия 1"]);
    const facts = Object.fromEntries(
        records.slice(
            1,
            records.findIndex((row) => row.length === 1),
        ),
    );
    assert.equal(facts["Ученик"], 'Ёлкина "Маша"; 2');
    assert.equal(facts["Класс"], "5Б");
    assert.equal(facts["Программа"], "сложение");
    assert.equal(facts["Дата"], date);
    assert.match(facts["Сеанс"], /^[a-z2-9]{4}-[a-z2-9]{4}-[a-z2-9]{4}$/);
    assert.deepEqual(
        [facts["Задач дано"], facts["Решено"], facts["Ошибок"]],
        [expected.tasks, expected.solved, expected.errors].map(String),
    );
    const rows = records.slice(records.findIndex((row) => row[0] === "Серия"));
    assert.equal(rows.length, kTasks + 1);
    assert.ok(
        rows.every((row) => row.length === rows[0].length),
        "every row has every column",
    );
    const column = (name) => rows[0].indexOf(name);
    assert.deepEqual(
        rows
            .slice(1)
            .map((row) => [
                row[column("Итог")],
                ...stepNames.map((name) => row[column(`${name}: неверные ответы`)]),
            ]),
        shown.tasks.map((row) => [row[2 + kSteps], ...row.slice(2, 2 + kSteps).map(Entries)]),
    );
    assert.deepEqual(
        rows.slice(1).map((row) => stepNames.map((name) => row[column(`${name}: что значат`)])),
        shown.tasks.map((row) => row.slice(2, 2 + kSteps).map((cell) => Meanings(cell).join("; "))),
    );
    assert.deepEqual(
        rows
            .slice(1)
            .map((row) => [
                row[column("Задача")],
                ...stepNames.map((name) => Number(row[column(`${name}: ошибок`)])),
            ]),
        shown.tasks.map((row, index) => [
            row[1],
            ...judge.Tasks[index].wrong.map((entries) => entries.length),
        ]),
    );
    assert.ok(
        rows.some((row) => row.some((field) => field.includes(", "))),
        "some field needed quoting",
    );
    // The same lines as a workbook, for a spreadsheet program (Calc's reading of it is checked
    // by exercise.spreadsheet): a ZIP archive named as the file.
    const [workbook] = await Promise.all([
        trainer.Page.waitForEvent("download", { timeout: 5000 }),
        report.getByRole("button", { name: "Сохранить для таблицы" }).click(),
    ]);
    assert.equal(
        workbook.suggestedFilename(),
        download.suggestedFilename().replace(/\.csv$/, ".xlsx"),
    );
    const zipped = readFileSync(await workbook.path());
    assert.equal(zipped.subarray(0, 4).toString("latin1"), "PK\x03\x04");
    assert.ok(
        zipped.includes(Buffer.from('Ёлкина "Маша"; 2'.replaceAll('"', "&quot;"))),
        "the workbook names the pupil",
    );

    // Printed: one A4 page, the date and the line for the name on it.
    const pdf = path.join(kPictures, "report-print.pdf");
    await trainer.Page.pdf({ path: pdf, format: "A4", preferCSSPageSize: true });
    const info = execFileSync("pdfinfo", [pdf], { encoding: "utf8" });
    assert.match(info, /^Pages:\s+1$/m);
    assert.match(info, /^Page size:.* pts \(A4\)$/m);
    execFileSync("pdftoppm", [
        "-png",
        "-r",
        "90",
        "-singlefile",
        pdf,
        path.join(kPictures, "report-print"),
    ]);
    const printed = execFileSync("pdftotext", [pdf, "-"], { encoding: "utf8" });
    assert.match(printed, /Итоги занятия/);
    assert.match(printed, /Ученик/);
    assert.match(printed, /Ёлкина "Маша"; 2/);
    assert.match(
        printed,
        new RegExp(
            `${String(today.getDate()).padStart(2, "0")}\\.${String(today.getMonth() + 1).padStart(2, "0")}\\.${today.getFullYear()}`,
        ),
    );

    // axe-core's rules on the report.
    await trainer.Page.evaluate(readFileSync(require.resolve("axe-core/axe.min.js"), "utf8"));
    const result = await trainer.Page.evaluate(() =>
        globalThis.axe.run(document.querySelector("dialog.report-dialog")),
    );
    assert.deepEqual(
        result.violations.map(
            (violation) =>
                `${violation.id}: ${violation.nodes.map((node) => node.target).join(" ")}`,
        ),
        [],
    );

    // Closed, the report leaves the session going on where it was.
    await report.getByRole("button", { name: "Вернуться к задаче" }).click();
    assert.equal(await trainer.Page.locator("dialog.report-dialog").count(), 0);
    await trainer.Run("next 1:1 1:check");
    assert.equal(
        await trainer.Text("Lbl_zad"),
        String(judge.Tasks.filter((task) => task.count === 2).length + 1),
    );

    // Nothing was sent and nothing stored, the download's own local address aside.
    assert.deepEqual(
        requests.filter((url) => !url.startsWith("blob:")),
        [],
    );
    assert.deepEqual(await trainer.Page.evaluate(() => globalThis.trainerTestWrites), []);
    const stores = await trainer.Page.evaluate(async () => ({
        cookie: document.cookie,
        local: localStorage.length,
        session: sessionStorage.length,
        databases: (await indexedDB.databases()).length,
        caches: (await caches.keys()).length,
    }));
    assert.deepEqual(stores, { cookie: "", local: 0, session: 0, databases: 0, caches: 0 });
    assert.deepEqual(WithoutBlockedWorker(trainer.Problems), []);
    console.log(
        `the report of ${kTasks} tasks opened in ${opened} ms (the click and its wait included)`,
    );
    await trainer.Close();
});

test('the closed screen shows the report above "Начать снова"', async () => {
    const trainer = await TTrainerPage.Open(browser, server, "difftrainer", {
        tasks: [[3, 4, 2, 3]],
    });
    await trainer.Run("1:24 1:check 1:<<< 1:12 1:check close");
    await trainer.Page.waitForSelector("html[data-state=closed]", { timeout: 5000 });
    const order = await trainer.Page.evaluate(() =>
        [...document.querySelector(".closed").children].map(
            (child) => child.tagName + (child.className ? `.${child.className}` : ""),
        ),
    );
    assert.deepEqual(order, ["P", "SECTION.report", "BUTTON"]);
    const shown = await ShownTotals(trainer.Page.locator(".closed section.report"));
    assert.equal(shown.totals["Задач дано"], "1");
    assert.equal(shown.totals["Ошибок"], "1");
    // The task left on the board when the program ended was not solved.
    assert.equal(shown.totals["Не решено"], "1");
    assert.deepEqual(shown.tasks, [
        [
            "1",
            "3/4 - 2/3",
            "24 (общее кратное, но не наименьшее)",
            "",
            "",
            "",
            "не решена",
            shown.tasks[0][7],
        ],
    ]);
    await trainer.Page.evaluate(readFileSync(require.resolve("axe-core/axe.min.js"), "utf8"));
    const result = await trainer.Page.evaluate(() => globalThis.axe.run(document));
    assert.deepEqual(
        result.violations.map((violation) => violation.id),
        [],
    );
    await trainer.Page.locator(".closed").screenshot({
        path: path.join(kPictures, "report-closed.png"),
    });
    assert.deepEqual(WithoutBlockedWorker(trainer.Problems), []);
    await trainer.Close();
});

test("a long lesson: the totals of every task, the last 300 one by one", async () => {
    const tasks = 500;
    const trainer = await TTrainerPage.Open(browser, server, "sumtrainer", {
        tasks: Array.from({ length: tasks }, () => [2, 3, 3, 4]),
    });
    const keys = await trainer.Keys();
    // 2/3 + 3/4 each time, a wrong common denominator and then "Далее", clicked through the
    // module's own calls, which the journal hears as it hears the page's.
    await trainer.Page.evaluate(
        ({ digits, check, count }) => {
            const click = (name) =>
                globalThis.trainerTestModule.ccall("TrainerClick", "string", ["string"], [name]);
            for (let task = 1; task < count; ++task) {
                for (const name of [digits[1], digits[3], check, "Btn_dal"]) click(name);
            }
        },
        { ...keys[0], count: tasks },
    );
    await trainer.Page.getByRole("link", { name: "Итоги занятия" }).click();
    const report = trainer.Page.locator("dialog.report-dialog[open] section.report");
    const shown = await ShownTotals(report);
    assert.deepEqual(
        [shown.totals["Задач дано"], shown.totals["Не решено"], shown.totals["Ошибок"]],
        [String(tasks), String(tasks - 1), String(tasks - 1)],
    );
    assert.equal(shown.tasks.length, 300);
    assert.deepEqual(
        [shown.tasks[0][0], shown.tasks.at(-1)[0]],
        [String(tasks - 299), String(tasks)],
    );
    assert.deepEqual(shown.notes, [
        "Первые 200 задач занятия не вошли в отчёт: в нём последние 300.",
    ]);
    assert.deepEqual(WithoutBlockedWorker(trainer.Problems), []);
    await trainer.Close();
});

// `count` tasks of 2/3 + 3/4, each with a wrong common denominator and "Далее", clicked through
// the module's own calls, which the journal hears as it hears the page's.
async function QuickLesson(trainer, count) {
    const keys = await trainer.Keys();
    await trainer.Page.evaluate(
        ({ digits, check, count: tasks }) => {
            const click = (name) =>
                globalThis.trainerTestModule.ccall("TrainerClick", "string", ["string"], [name]);
            for (let task = 1; task < tasks; ++task) {
                for (const name of [digits[1], digits[3], check, "Btn_dal"]) click(name);
            }
        },
        { ...keys[0], count },
    );
}

// Every two texts of the element whose line boxes overlap by more than a pixel's area.
async function OverlappingTexts(locator) {
    return locator.evaluate((root) => {
        const boxes = [];
        const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            if (!node.textContent.trim() || !node.parentElement.checkVisibility()) continue;
            const range = document.createRange();
            range.selectNodeContents(node);
            for (const rect of range.getClientRects())
                boxes.push({ node, rect, text: node.textContent.trim().slice(0, 30) });
        }
        const overlaps = [];
        for (let first = 0; first < boxes.length; ++first) {
            for (let second = first + 1; second < boxes.length; ++second) {
                const [a, b] = [boxes[first], boxes[second]];
                if (a.node === b.node) continue;
                const width =
                    Math.min(a.rect.right, b.rect.right) - Math.max(a.rect.left, b.rect.left);
                const height =
                    Math.min(a.rect.bottom, b.rect.bottom) - Math.max(a.rect.top, b.rect.top);
                if (width > 1 && height > 1) overlaps.push(`«${a.text}» and «${b.text}»`);
            }
        }
        return overlaps;
    });
}

test("the report opens at its top, reads on an upright phone, and Escape leaves nothing behind", async () => {
    const trainer = await TTrainerPage.Open(browser, server, "sumtrainer", {
        draws: Array.from({ length: 21 }, () => [0, 1, 1, 2]).flat(),
        viewport: { width: 1280, height: 800 },
    });
    await QuickLesson(trainer, 21);
    const link = trainer.Page.getByRole("link", { name: "Итоги занятия" });
    await link.click();
    const dialog = trainer.Page.locator("dialog.report-dialog[open]");
    await dialog.locator("section.report[data-complete]").waitFor({ timeout: 5000 });
    const opened = await dialog.evaluate((shown) => ({
        scrollTop: shown.scrollTop,
        focused: document.activeElement.id,
        headingTop: shown.querySelector("#report-title").getBoundingClientRect().top,
    }));
    assert.deepEqual(
        { ...opened, headingTop: opened.headingTop >= 0 },
        { scrollTop: 0, focused: "report-title", headingTop: true },
    );

    // Escape closes it by the browser's rule and takes it out of the page; opened again, it is one.
    await trainer.Page.keyboard.press("Escape");
    await trainer.Page.waitForFunction(
        () => !document.querySelector("dialog.report-dialog"),
        null,
        { timeout: 5000 },
    );
    await link.click();
    await dialog.locator("section.report[data-complete]").waitFor({ timeout: 5000 });
    assert.equal(await trainer.Page.locator("#report-title").count(), 1);

    // On a phone held upright the tasks' table scrolls inside itself; no text is drawn over another.
    await trainer.Page.setViewportSize({ width: 390, height: 844 });
    await trainer.Page.waitForFunction(
        () => document.querySelector("dialog.report-dialog").getBoundingClientRect().width <= 390,
    );
    assert.deepEqual(await OverlappingTexts(dialog), []);
    const page = await trainer.Page.evaluate(() => ({
        dialog: document.querySelector("dialog.report-dialog").scrollWidth,
        width: document.querySelector("dialog.report-dialog").clientWidth,
    }));
    assert.ok(
        page.dialog <= page.width,
        `the report itself needs no sideways scrolling: ${JSON.stringify(page)}`,
    );
    await dialog.screenshot({ path: path.join(kPictures, "report-phone.png") });
    assert.deepEqual(WithoutBlockedWorker(trainer.Problems), []);
    await trainer.Close();
});

test('"Закрыть" keeps a window that holds an unsaved report; "Начать снова" asks before throwing it away', async () => {
    const opener = await TTrainerPage.Open(browser, server, "sumtrainer", { draws: [0, 1, 1, 2] });
    // A window opened by a script, which the page may close.
    const open = async () => {
        const [popup] = await Promise.all([
            browser.waitForEvent("page"),
            opener.Page.evaluate(
                (url) => window.open(url, "_blank", "popup"),
                `${server.url}sumtrainer/`,
            ),
        ]);
        const trainer = new TTrainerPage(popup, "sumtrainer");
        await trainer.WaitRunning();
        return trainer;
    };
    const unsaved = await open();
    await unsaved.Run("1:5 1:check close");
    await unsaved.Page.waitForSelector("html[data-state=closed]", { timeout: 5000 });
    assert.equal(unsaved.Page.isClosed(), false);
    const closed = unsaved.Page.locator(".closed section.report");
    assert.match(await closed.locator(".report-when").textContent(), /, длилось \d+ с\.$/);

    const asked = [];
    unsaved.Page.once("dialog", (question) => {
        asked.push(question.message());
        void question.dismiss();
    });
    await unsaved.Page.getByRole("button", { name: "Начать снова" }).click();
    await unsaved.Page.waitForFunction(() => true);
    assert.deepEqual(asked, ["Итоги занятия не сохранены и пропадут. Начать снова?"]);
    assert.equal(
        await unsaved.Page.locator("html[data-state=closed] .closed section.report").count(),
        1,
        "kept when the question is declined",
    );
    // Saved, it goes without a question.
    await Promise.all([
        unsaved.Page.waitForEvent("download"),
        closed.getByRole("button", { name: "Сохранить", exact: true }).click(),
    ]);
    await unsaved.Page.getByRole("button", { name: "Начать снова" }).click();
    await unsaved.WaitRunning();
    assert.deepEqual(asked.length, 1);

    // A report saved and not changed since: "Закрыть" closes the window.
    const saved = await open();
    await saved.Run("1:5 1:check");
    await saved.Page.getByRole("link", { name: "Итоги занятия" }).click();
    const report = saved.Page.locator("dialog.report-dialog[open] section.report");
    await Promise.all([
        saved.Page.waitForEvent("download"),
        report.getByRole("button", { name: "Сохранить", exact: true }).click(),
    ]);
    await report.getByRole("button", { name: "Вернуться к задаче" }).click();
    await Promise.all([saved.Page.waitForEvent("close", { timeout: 5000 }), saved.Run("close")]);
    assert.deepEqual(WithoutBlockedWorker([...unsaved.Problems, ...saved.Problems]), []);
    await unsaved.Page.close({ runBeforeUnload: false });
    await opener.Close();
});
