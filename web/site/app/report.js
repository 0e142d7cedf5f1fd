// The lesson's results for the teacher, as the module's core makes them (seam.d.ts, TReport):
// who and when, the totals, the errors at each step as a table and a bar chart, notes and every
// task kept. Opened by the link under the window without stopping the session, and shown on the
// closed screen. It can be printed and saved as the lesson's file, which the module writes.
// This view draws what it is given and holds no rule of the lesson; the pupil's name and class
// typed here live only in the page: nothing of the report is stored or sent.
// @ts-check
import { TrainerReport, TrainerReportFile } from "./calls.js";
import { Element, SaveFile } from "./dom.js";

const kSvg = "http://www.w3.org/2000/svg";
// The tasks' rows in groups of this many, each laid out only once it comes near the screen.
const kRowsInGroup = 20;

/** @param {number} number */
function Pad(number) {
    return String(number).padStart(2, "0");
}

/** When the lesson began, as the module takes it: "2027-01-15" and "09:15". @param {Date} date */
export function LessonStart(date) {
    return {
        date: `${date.getFullYear()}-${Pad(date.getMonth() + 1)}-${Pad(date.getDate())}`,
        time: `${Pad(date.getHours())}:${Pad(date.getMinutes())}`,
    };
}

/**
 * The errors at each step as bars, the steps with the most marked; the chart's text says the same.
 * @param {import("./seam").TReportStep[]} steps
 * @param {string} summary
 * @param {Element} parent
 */
function Chart(steps, summary, parent) {
    const most = Math.max(...steps.map((step) => step.wrong));
    const [width, barLeft, rowHeight] = [420, 190, 26];
    const svg = document.createElementNS(kSvg, "svg");
    svg.setAttribute("class", "report-chart");
    svg.setAttribute("viewBox", `0 0 ${width} ${rowHeight * steps.length}`);
    svg.setAttribute("role", "img");
    svg.setAttribute("aria-label", `Ошибки по шагам. ${summary}`);
    const scale = most > 0 ? (width - barLeft - 40) / most : 0;
    steps.forEach((step, index) => {
        const y = index * rowHeight;
        const label = document.createElementNS(kSvg, "text");
        label.setAttribute("x", "0");
        label.setAttribute("y", String(y + 17));
        label.textContent = step.name;
        const bar = document.createElementNS(kSvg, "rect");
        bar.setAttribute("x", String(barLeft));
        bar.setAttribute("y", String(y + 5));
        bar.setAttribute("height", "16");
        bar.setAttribute("width", String(Math.max(step.wrong * scale, step.wrong > 0 ? 2 : 0)));
        bar.setAttribute("class", step.most ? "bar worst" : "bar");
        const value = document.createElementNS(kSvg, "text");
        value.setAttribute("x", String(barLeft + step.wrong * scale + 6));
        value.setAttribute("y", String(y + 17));
        value.textContent = String(step.wrong);
        svg.append(label, bar, value);
    });
    parent.append(svg);
    Element("p", "report-chart-text", parent, summary);
}

/**
 * @param {Element} parent
 * @param {string} caption
 * @param {string[]} headers
 */
function Table(parent, caption, headers) {
    const table = Element("table", "", parent);
    Element("caption", "", table, caption);
    const row = Element("tr", "", Element("thead", "", table));
    for (const header of headers) {
        /** @type {HTMLTableCellElement} */ (Element("th", "", row, header)).scope = "col";
    }
    return Element("tbody", "", table);
}

/**
 * The tasks kept, a row each, as a table whose rows are drawn in groups: a long lesson's 300 rows
 * would take the browser longer to lay out than the report may take to open, and a group out of
 * sight is left out of the layout until it is scrolled to (`content-visibility`, report.css). A
 * table's own rows cannot be left out so; these rows are blocks, a table by their roles.
 * @param {Element} parent
 * @param {string} labelId
 * @param {(import("./seam").TReportColumn & { index: number })[]} columns
 * @param {import("./seam").TReportRow[]} rows
 */
function TasksTable(parent, labelId, columns, rows) {
    const table = Element("div", "report-tasks", parent);
    table.setAttribute("role", "table");
    table.setAttribute("aria-labelledby", labelId);
    /** @param {string} className */
    const Group = (className) => {
        const group = Element("div", className, table);
        group.setAttribute("role", "rowgroup");
        return group;
    };
    /** @param {Element} group @param {string} className */
    const Row = (group, className) => {
        const row = Element("div", className ? `report-row ${className}` : "report-row", group);
        row.setAttribute("role", "row");
        return row;
    };
    /** @param {Element} row @param {string} role @param {string} className @param {string} text */
    const Cell = (row, role, className, text) => {
        Element("div", className, row, text).setAttribute("role", role);
    };
    // Classed "report-task", ...: the trainer's own classes ("frame", ...) stay its own.
    const head = Row(Group("report-head"), "");
    for (const column of columns) Cell(head, "columnheader", `report-${column.key}`, column.title);
    let group = table;
    rows.forEach((row, at) => {
        if (at % kRowsInGroup === 0) group = Group("report-rows");
        if (row.before) {
            const gap = Row(group, "report-gap");
            Cell(gap, "cell", "", row.before);
            gap.firstElementChild?.setAttribute("aria-colspan", String(columns.length));
        }
        const line = Row(group, row.solved ? "solved" : "");
        for (const column of columns) {
            Cell(
                line,
                column.key === "number" ? "rowheader" : "cell",
                `report-${column.key}`,
                row.cells[column.index],
            );
        }
    });
}

/**
 * A field of who the report is of, typed by the teacher or the pupil and kept in `subject`.
 * @param {Element} parent
 * @param {string} label
 * @param {{ pupil: string, className: string }} subject
 * @param {"pupil" | "className"} key
 */
function SubjectField(parent, label, subject, key) {
    const field = Element("label", "report-field", parent);
    Element("span", "", field, label);
    const input = /** @type {HTMLInputElement} */ (Element("input", "", field));
    input.type = "text";
    input.autocomplete = "off";
    input.spellcheck = false;
    input.maxLength = 60;
    input.value = subject[key];
    input.addEventListener("input", () => (subject[key] = input.value));
    return input;
}

/**
 * The report of the session as it stands now, for the screen and for print. Once the program has
 * ended (the closed screen) the report is the page's own, its title the page's heading.
 * @param {Required<import("./seam").TReport>} report
 * @param {{ pupil: string, className: string }} subject
 * @param {{ onClose?: () => void, onSave: (workbook: boolean) => void, notes?: string[] }} actions
 */
export function ReportElement(report, subject, actions) {
    const section = Element("section", "report", null);
    section.setAttribute("aria-labelledby", "report-title");
    const head = Element("header", "report-head", section);
    const title = Element(report.ended ? "h1" : "h2", "", head, "Итоги занятия");
    title.id = "report-title";
    title.tabIndex = -1;
    Element("p", "report-when", head, report.when);
    const who = Element("div", "report-who", head);
    SubjectField(who, "Ученик", subject, "pupil");
    SubjectField(who, "Класс", subject, "className");

    const summary = Element("dl", "report-totals", section);
    for (const total of report.totals) {
        const item = Element("div", "", summary);
        Element("dt", "", item, total.title);
        Element("dd", "", item, total.value);
    }

    const steps = Element("div", "report-steps", section);
    const stepRows = Table(steps, "Ошибки по шагам", [
        "Шаг",
        "Рамка",
        "Ошибок",
        "Не записан ответ",
    ]);
    report.steps.forEach((step, index) => {
        const row = Element("tr", "", stepRows);
        /** @type {HTMLTableCellElement} */ (
            Element("th", "", row, `${index + 1}. ${step.name}`)
        ).scope = "row";
        Element("td", "step-frame", row, `«${step.frame}»`);
        Element("td", "", row, String(step.wrong));
        Element("td", "", row, String(step.missing));
    });
    Chart(report.steps, report.summary, Element("figure", "report-figure", steps));
    for (const note of [...report.notes, ...(actions.notes ?? [])])
        Element("p", "report-note", section, note);

    const shown = report.columns.flatMap((column, index) =>
        column.screen ? [{ ...column, index }] : [],
    );
    // Its title stands above the part that scrolls sideways on a narrow screen, whole.
    const caption = Element(
        "p",
        "report-caption",
        section,
        "Задачи по порядку (в клетках шагов: неверные ответы и что они значат)",
    );
    caption.id = "report-tasks-title";
    TasksTable(Element("div", "report-scroller", section), caption.id, shown, report.rows);
    // Every row is in from the start; the tests wait for this mark all the same.
    section.dataset.complete = "";

    const buttons = Element("div", "report-buttons", section);
    const print = /** @type {HTMLButtonElement} */ (Element("button", "", buttons, "Печать"));
    print.type = "button";
    print.addEventListener("click", () => window.print());
    const save = /** @type {HTMLButtonElement} */ (Element("button", "", buttons, "Сохранить"));
    save.type = "button";
    save.addEventListener("click", () => actions.onSave(false));
    // The same for a spreadsheet program, which opens a workbook right whatever its locale.
    const workbook = /** @type {HTMLButtonElement} */ (
        Element("button", "", buttons, "Сохранить для таблицы")
    );
    workbook.type = "button";
    workbook.addEventListener("click", () => actions.onSave(true));
    // Where the teacher reads the saved files of a whole class; in a tab of its own, so the
    // lesson stays as it is.
    const classLink = /** @type {HTMLAnchorElement} */ (
        Element("a", "report-class-link", buttons, "Итоги класса")
    );
    classLink.href = "../class/";
    classLink.target = "_blank";
    if (actions.onClose) {
        const close = /** @type {HTMLButtonElement} */ (
            Element("button", "", buttons, "Вернуться к задаче")
        );
        close.type = "button";
        close.addEventListener("click", actions.onClose);
    }
    return section;
}

/** The report of a running trainer, read from its module. */
export class TLessonReport {
    /**
     * @param {import("./trainer").TTrainerModule} module
     * @param {Element} trainer the trainer's window, whose clicks change the lesson
     */
    constructor(module, trainer) {
        this.Module = module;
        // The report's own lines of what happened outside the trainer (a learning platform that
        // did not take everything).
        /** @type {() => string[]} */
        this.Notes = () => [];
        this.Started = LessonStart(new Date());
        /** Who the report is of, as typed in it: kept here only, for as long as the page. */
        this.Subject = { pupil: "", className: "" };
        /** Whether the report as it stands was saved; any click on the trainer after it makes
         *  a report that was not. */
        this.Saved = false;
        // A click that closes the program takes the window away before it comes here: the
        // report saved before is still the report.
        trainer.addEventListener("click", () => {
            if (trainer.isConnected) this.Saved = false;
        });
    }

    /**
     * @template T
     * @param {(module: import("./trainer").TTrainerModule, ended: number, pupil: string, className: string, date: string, time: string) => T} call
     * @param {boolean} ended
     * @returns {T}
     */
    Call(call, ended) {
        const { pupil, className } = this.Subject;
        const { date, time } = this.Started;
        return call(this.Module, ended ? 1 : 0, pupil, className, date, time);
    }

    /**
     * The lesson's file, or its workbook for a spreadsheet program, as the module writes them,
     * saved where the browser saves downloads.
     * @param {boolean} ended
     * @param {boolean} workbook
     */
    Save(ended, workbook) {
        // Whole once the trainer has started, as it has before the report can be asked for.
        const file = /** @type {Required<import("./seam").TReportFile>} */ (
            this.Call(TrainerReportFile, ended)
        );
        const blob = workbook
            ? new Blob(
                  [Uint8Array.from(atob(file.workbook), (character) => character.charCodeAt(0))],
                  {
                      type: "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
                  },
              )
            : new Blob([file.text], { type: "text/csv;charset=utf-8" });
        SaveFile(blob, workbook ? file.workbookName : file.name);
        this.Saved = true;
    }

    /** The report as it stands; `ended` once the program has ended. @param {{ onClose?: () => void, ended?: boolean }} [options] */
    Element(options = {}) {
        const ended = options.ended ?? false;
        const report = /** @type {Required<import("./seam").TReport>} */ (
            this.Call(TrainerReport, ended)
        );
        return ReportElement(report, this.Subject, {
            onClose: options.onClose,
            onSave: (workbook) => this.Save(ended, workbook),
            notes: this.Notes(),
        });
    }

    /** The link under the window; the report opens over the trainer, which goes on after it. @param {Element} parent */
    AddLink(parent) {
        const link = /** @type {HTMLAnchorElement} */ (
            Element("a", "report-link", parent, "Итоги занятия")
        );
        link.href = "#report";
        link.addEventListener("click", (event) => {
            event.preventDefault();
            this.Open();
        });
        return link;
    }

    Open() {
        const dialog = /** @type {HTMLDialogElement} */ (
            Element("dialog", "report-dialog", document.body)
        );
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
        // Opened at its top, the heading read first (showModal would focus the first button,
        // below the first rows).
        /** @type {HTMLElement} */ (dialog.querySelector("#report-title")).focus();
        dialog.scrollTop = 0;
        return dialog;
    }
}
