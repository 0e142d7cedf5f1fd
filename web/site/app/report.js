// The lesson's results for the teacher, made from the module's journal of the session: the
// totals, the errors at each step as a table and a bar chart, and every task kept. Opened by the
// link under the window without stopping the session, and shown on the closed screen. It can be
// printed and saved as a CSV file; nothing of it is stored or sent: it lives as long as the page.

// The steps as a teacher names them, in the order the pupil takes them.
export const kStepNames = ["Общий знаменатель", "Множитель первой дроби", "Множитель второй дроби", "Числитель ответа"];

// The CSV's columns, one row per task.
export const kCsvColumns = [
    "Счёт",
    "Номер",
    "Задача",
    "Итог",
    "Время, с",
    "Ошибок",
    ...kStepNames.flatMap((name) => [`${name}: ошибок`, `${name}: неверные ответы`]),
    "Не записан ответ",
    "Не прочитано число",
];

const kSvg = "http://www.w3.org/2000/svg";
const kFirstRows = 40;

function Element(tag, className, parent, text) {
    const element = document.createElement(tag);
    if (className) element.className = className;
    if (text !== undefined) element.textContent = text;
    parent?.append(element);
    return element;
}

function Plural(count, one, few, many) {
    const tens = count % 100;
    const units = count % 10;
    if (tens >= 11 && tens <= 14) return many;
    if (units === 1) return one;
    if (units >= 2 && units <= 4) return few;
    return many;
}

// "2 мин 05 с", or "35 с" under a minute.
export function Duration(milliseconds) {
    const seconds = Math.max(0, Math.round(milliseconds / 1000));
    const minutes = Math.floor(seconds / 60);
    const rest = seconds % 60;
    return minutes > 0 ? `${minutes} мин ${String(rest).padStart(2, "0")} с` : `${rest} с`;
}

export function TaskText(task) {
    const [a, b, c, d] = task.task;
    return `${a}/${b} ${task.add ? "+" : "-"} ${c}/${d}`;
}

// A task still on the board is being solved, unless the program has ended.
export function Outcome(task, ended = false) {
    if (task.solved) return "решена";
    return task.end === "open" && !ended ? "решается" : "не решена";
}

function WrongEntries(step) {
    return step.entries.filter((check) => !check.right).map((check) => check.entry);
}

function Pad(number) {
    return String(number).padStart(2, "0");
}

function DateText(date) {
    return `${Pad(date.getDate())}.${Pad(date.getMonth() + 1)}.${date.getFullYear()}`;
}

function TimeText(date) {
    return `${Pad(date.getHours())}:${Pad(date.getMinutes())}`;
}

// One field of RFC 4180: quoted when it holds a comma, a quote or a line break.
function CsvField(value) {
    const text = String(value);
    return /[",\r\n]/.test(text) ? `"${text.replaceAll('"', '""')}"` : text;
}

// The rows of the CSV, the header first.
export function CsvRows(report, ended = false) {
    const rows = [kCsvColumns];
    for (const task of report.tasks ?? []) {
        rows.push([
            task.count,
            task.number,
            TaskText(task),
            Outcome(task, ended),
            Math.round(task.ms / 1000),
            task.steps.reduce((sum, step) => sum + step.wrong, 0),
            ...task.steps.flatMap((step) => [step.wrong, WrongEntries(step).join(", ")]),
            task.steps.reduce((sum, step) => sum + step.missing, 0),
            task.unreadable,
        ]);
    }
    return rows;
}

// UTF-8 with a byte order mark, so that spreadsheet programs read the Cyrillic; CRLF between rows.
export function CsvText(report, ended = false) {
    return `\ufeff${CsvRows(report, ended)
        .map((row) => row.map(CsvField).join(","))
        .join("\r\n")}\r\n`;
}

export function CsvFileName(date) {
    return `итоги-занятия-${date.getFullYear()}-${Pad(date.getMonth() + 1)}-${Pad(date.getDate())}.csv`;
}

// The errors at each step as bars, the largest one marked; the chart's text says the same.
function Chart(wrong, parent) {
    const most = Math.max(...wrong);
    const [width, barLeft, rowHeight] = [420, 190, 26];
    const svg = document.createElementNS(kSvg, "svg");
    svg.setAttribute("class", "report-chart");
    svg.setAttribute("viewBox", `0 0 ${width} ${rowHeight * wrong.length}`);
    svg.setAttribute("role", "img");
    const worst = wrong.indexOf(most);
    const summary =
        most > 0
            ? `Больше всего ошибок в шаге «${kStepNames[worst]}»: ${most}. ` +
              kStepNames.map((name, index) => `${name}: ${wrong[index]}`).join(", ") + "."
            : "Ошибок нет ни в одном шаге.";
    svg.setAttribute("aria-label", `Ошибки по шагам. ${summary}`);
    const scale = most > 0 ? (width - barLeft - 40) / most : 0;
    wrong.forEach((count, index) => {
        const y = index * rowHeight;
        const label = document.createElementNS(kSvg, "text");
        label.setAttribute("x", "0");
        label.setAttribute("y", String(y + 17));
        label.textContent = kStepNames[index];
        const bar = document.createElementNS(kSvg, "rect");
        bar.setAttribute("x", String(barLeft));
        bar.setAttribute("y", String(y + 5));
        bar.setAttribute("height", "16");
        bar.setAttribute("width", String(Math.max(count * scale, count > 0 ? 2 : 0)));
        bar.setAttribute("class", most > 0 && count === most ? "bar worst" : "bar");
        const value = document.createElementNS(kSvg, "text");
        value.setAttribute("x", String(barLeft + count * scale + 6));
        value.setAttribute("y", String(y + 17));
        value.textContent = String(count);
        svg.append(label, bar, value);
    });
    parent.append(svg);
    Element("p", "report-chart-text", parent, summary);
}

function Table(parent, caption, headers) {
    const table = Element("table", "", parent);
    Element("caption", "", table, caption);
    const row = Element("tr", "", Element("thead", "", table));
    for (const header of headers) {
        Element("th", "", row, header).scope = "col";
    }
    return Element("tbody", "", table);
}

// The report of the session as it stands now, for the screen and for print.
// Once the program has ended (the closed screen) the report is the page's own, its title the
// page's heading, and the task left on the board counts as not solved.
/**
 * @param {Required<import("./seam").TReport>} report
 * @param {Date} started
 * @param {{ onClose?: () => void, ended?: boolean, notes?: string[] }} [options]
 */
export function ReportElement(report, started, options = {}) {
    const { onClose, ended = false } = options;
    const totals = report.totals;
    const last = report.tasks.at(-1);
    const unsolved = totals.unsolved + (ended && last && !last.solved && last.end === "open" ? 1 : 0);
    const section = Element("section", "report");
    section.setAttribute("aria-labelledby", "report-title");
    const head = Element("header", "report-head", section);
    Element(ended ? "h1" : "h2", "", head, "Итоги занятия").id = "report-title";
    Element("p", "report-when", head, `Занятие ${DateText(started)}, начало в ${TimeText(started)}, длится ${Duration(totals.lessonMs)}.`);
    // A line to write the pupil's name by hand: nothing of the pupil is asked or kept.
    const pupil = Element("p", "report-pupil", head, "Ученик:");
    Element("span", "report-line", pupil).setAttribute("aria-hidden", "true");

    const summary = Element("dl", "report-totals", section);
    const total = (name, value) => {
        const item = Element("div", "", summary);
        Element("dt", "", item, name);
        Element("dd", "", item, String(value));
    };
    total("Задач дано", totals.tasks);
    total("Решено", totals.solved);
    total("Не решено", unsolved);
    total("Ошибок", totals.errors);
    total("Время на задачи", Duration(totals.taskMs));
    if (totals.resets > 0) total("Сбросов счёта", totals.resets);

    const steps = Element("div", "report-steps", section);
    const stepRows = Table(steps, "Ошибки по шагам", ["Шаг", "Ошибок", "Не записан ответ"]);
    kStepNames.forEach((name, index) => {
        const row = Element("tr", "", stepRows);
        Element("th", "", row, `${index + 1}. ${name}`).scope = "row";
        Element("td", "", row, String(totals.wrong[index]));
        Element("td", "", row, String(totals.missing[index]));
    });
    Chart(totals.wrong, Element("figure", "report-figure", steps));
    for (const note of options.notes ?? []) {
        Element("p", "report-note", section, note);
    }
    if (totals.unreadable > 0) {
        Element("p", "report-note", section, `Числитель ответа слишком длинный, число не прочитано: ${totals.unreadable} ${Plural(totals.unreadable, "раз", "раза", "раз")}.`);
    }

    const tasks = Table(section, "Задачи по порядку (в клетках шагов: неверные ответы)", ["№", "Задача", ...kStepNames, "Итог", "Время"]);
    tasks.parentElement.classList.add("report-tasks");
    if (report.dropped > 0) {
        const row = Element("tr", "report-gap", tasks);
        const cell = Element("td", "", row, `Первые ${report.dropped} ${Plural(report.dropped, "задача", "задачи", "задач")} занятия не показаны: показаны последние ${report.tasks.length}.`);
        cell.colSpan = 8;
    }
    const addRows = (from, to) => {
        for (let index = from; index < to; ++index) {
            const task = report.tasks[index];
            if (index > 0 && task.count !== report.tasks[index - 1].count) {
                const row = Element("tr", "report-gap", tasks);
                Element("td", "", row, "Сброс: счёт задач и ошибок начат заново.").colSpan = 8;
            }
            const row = Element("tr", task.solved ? "solved" : "", tasks);
            Element("th", "", row, String(task.number)).scope = "row";
            Element("td", "task", row, TaskText(task));
            for (const step of task.steps) {
                Element("td", "entries", row, WrongEntries(step).join(", "));
            }
            Element("td", "outcome", row, Outcome(task, ended));
            Element("td", "outcome", row, Duration(task.ms));
        }
    };
    // The rows a screen shows at once come with the report; the rest of a long lesson's follow
    // in the next frame, so that the report opens at once. Printing waits for them; a test knows
    // they are all in by data-complete.
    let made = Math.min(kFirstRows, report.tasks.length);
    addRows(0, made);
    const complete = () => {
        addRows(made, report.tasks.length);
        made = report.tasks.length;
        section.dataset.complete = "";
    };
    if (made < report.tasks.length) {
        requestAnimationFrame(() => setTimeout(complete, 0));
        window.addEventListener("beforeprint", complete, { once: true });
    } else {
        complete();
    }

    const buttons = Element("div", "report-buttons", section);
    const print = Element("button", "", buttons, "Печать");
    print.type = "button";
    print.addEventListener("click", () => {
        complete();
        window.print();
    });
    const save = Element("button", "", buttons, "Сохранить");
    save.type = "button";
    save.addEventListener("click", () => {
        const link = Element("a", "", null);
        link.href = URL.createObjectURL(new Blob([CsvText(report, ended)], { type: "text/csv;charset=utf-8" }));
        link.download = CsvFileName(started);
        link.click();
        setTimeout(() => URL.revokeObjectURL(link.href), 0);
    });
    if (onClose) {
        const close = Element("button", "", buttons, "Вернуться к задаче");
        close.type = "button";
        close.addEventListener("click", onClose);
    }
    return section;
}

// The report of a running trainer: `read` asks the module for the journal (TReport).
export class TLessonReport {
    constructor(read) {
        this.Read = read;
        this.Started = new Date();
        // The report's own lines of what happened outside the trainer (a learning platform that
        // did not take everything).
        /** @type {() => string[]} */
        this.Notes = () => [];
    }

    // The report as it stands; `ended` once the program has ended.
    Element(options) {
        return ReportElement(this.Read(), this.Started, { ...options, notes: this.Notes() });
    }

    // The link under the window; the report opens over the trainer, which goes on after it.
    AddLink(parent) {
        const link = Element("a", "report-link", parent, "Итоги занятия");
        link.href = "#report";
        link.addEventListener("click", (event) => {
            event.preventDefault();
            this.Open();
        });
        return link;
    }

    Open() {
        const dialog = Element("dialog", "report-dialog", document.body);
        dialog.setAttribute("aria-labelledby", "report-title");
        // The button takes the report away at once; Escape closes it by the browser's rule, and
        // the close event, which comes a task later, takes it away then.
        dialog.append(
            this.Element({
                onClose: () => {
                    dialog.close();
                    dialog.remove();
                },
            }),
        );
        dialog.addEventListener("close", () => dialog.remove(), { once: true });
        dialog.showModal();
        return dialog;
    }
}
