// The teacher's page of a class's results: the pupils' lesson files opened at once (a picker, a
// folder, dropped), handed to the page's own module, which makes the class (TClass, seam.d.ts);
// this page draws what it replies and computes nothing. The files are read here and go nowhere:
// nothing is stored, nothing is sent.
// @ts-check
import { TrainerClassAdd, TrainerClassClear, TrainerClassReport } from "./class-calls.js";
import { Element, SaveFile } from "./dom.js";
import { InstantiateModule } from "./module-load.js";
import "./offline.js";
import createTrainer from "./trainer.js";

/** @typedef {import("./seam").TClass} TClass */
/** @typedef {import("./seam").TClassPupil} TClassPupil */

const kModule = "../app/class.wasm";
const kFaults = {
    "not-ours": "не файл итогов занятия",
    damaged: "повреждён",
    newer: "новой версии",
    duplicate: "повтор",
};

/** @param {string} tag */
function Svg(tag, attributes = {}, parent = null) {
    const element = document.createElementNS("http://www.w3.org/2000/svg", tag);
    for (const [name, value] of Object.entries(attributes))
        element.setAttribute(name, String(value));
    parent?.append(element);
    return element;
}

/** The columns of the pupils' table: a title, the cell of a pupil and the value it sorts by. */
function Columns(/** @type {TClass} */ group) {
    /** @type {{ title: string, step?: string, cell: (pupil: TClassPupil) => string, key: (pupil: TClassPupil) => string | number }[]} */
    const columns = [
        { title: "Ученик", cell: (pupil) => pupil.pupil, key: (pupil) => pupil.pupil },
        { title: "Класс", cell: (pupil) => pupil.className, key: (pupil) => pupil.className },
        { title: "Задач дано", cell: (pupil) => String(pupil.tasks), key: (pupil) => pupil.tasks },
        { title: "Решено", cell: (pupil) => String(pupil.solved), key: (pupil) => pupil.solved },
    ];
    group.steps.forEach((step, index) => {
        columns.push({
            title: "ошибок",
            step: step.name,
            cell: (pupil) => String(pupil.steps[index].wrong),
            key: (pupil) => pupil.steps[index].wrong,
        });
        columns.push({
            title: "пустых проверок",
            step: step.name,
            cell: (pupil) => String(pupil.steps[index].missing),
            key: (pupil) => pupil.steps[index].missing,
        });
    });
    columns.push({ title: "Время", cell: (pupil) => pupil.time, key: (pupil) => pupil.seconds });
    return columns;
}

/** The table of pupils × steps, sorted by the column whose head was last pressed. */
function PupilsTable(/** @type {TClass} */ group, /** @type {Element} */ parent) {
    const columns = Columns(group);
    const table = Element("table", "class-pupils", parent);
    Element("caption", "", table, "Ученики и шаги: задачи, ошибки и проверки без ответа");
    const head = Element("thead", "", table);
    const steps = Element("tr", "", head);
    Element("td", "", steps).setAttribute("colspan", "4");
    for (const step of group.steps) {
        const cell = Element("th", "class-step", steps, step.name);
        cell.setAttribute("colspan", "2");
        cell.setAttribute("scope", "colgroup");
    }
    Element("td", "", steps);
    const titles = Element("tr", "", head);
    const body = Element("tbody", "", table);
    let sorted = { column: 0, up: true };
    const draw = () => {
        const column = columns[sorted.column];
        const rows = [...group.pupils].sort((a, b) => {
            const [x, y] = [column.key(a), column.key(b)];
            const order =
                typeof x === "number" && typeof y === "number"
                    ? x - y
                    : String(x).localeCompare(String(y), "ru", { numeric: true });
            return sorted.up ? order : -order;
        });
        body.replaceChildren();
        for (const pupil of rows) {
            const row = Element("tr", "", body);
            columns.forEach((each, index) => {
                const cell = Element(index === 0 ? "th" : "td", "", row, each.cell(pupil));
                if (index === 0) cell.setAttribute("scope", "row");
                const step = each.step
                    ? group.steps.findIndex((named) => named.name === each.step)
                    : -1;
                if (step >= 0 && each.title === "ошибок" && pupil.steps[step].help)
                    cell.classList.add("help");
            });
        }
        titles.querySelectorAll("th").forEach((cell, index) => {
            cell.setAttribute(
                "aria-sort",
                index === sorted.column ? (sorted.up ? "ascending" : "descending") : "none",
            );
        });
    };
    columns.forEach((column, index) => {
        const cell = Element("th", "", titles);
        cell.setAttribute("scope", "col");
        const button = /** @type {HTMLButtonElement} */ (Element("button", "", cell, column.title));
        button.type = "button";
        if (column.step) button.setAttribute("aria-label", `${column.step}: ${column.title}`);
        button.addEventListener("click", () => {
            sorted = { column: index, up: sorted.column === index ? !sorted.up : true };
            draw();
        });
    });
    draw();
}

/** The class's errors by step as bars, the steps with the most in red, and the same in words. */
function StepsChart(/** @type {TClass} */ group, /** @type {Element} */ parent) {
    const figure = Element("figure", "class-chart", parent);
    const most = Math.max(1, ...group.steps.map((step) => step.wrong));
    const width = 360;
    const bar = 22;
    const svg = Svg(
        "svg",
        {
            viewBox: `0 0 ${width} ${group.steps.length * (bar + 8)}`,
            role: "img",
            "aria-labelledby": "class-chart-text",
        },
        figure,
    );
    group.steps.forEach((step, index) => {
        const y = index * (bar + 8);
        const length = Math.round(((width - 200) * step.wrong) / most);
        Svg("text", { x: 0, y: y + bar - 6, class: "class-chart-name" }, svg).textContent =
            step.name;
        Svg(
            "rect",
            { x: 170, y, width: Math.max(length, 1), height: bar, class: step.most ? "most" : "" },
            svg,
        );
        Svg("text", { x: 176 + length, y: y + bar - 6 }, svg).textContent = String(step.wrong);
    });
    const words = group.steps.map((step) => `${step.name}: ${step.wrong}`).join(", ");
    const text = Element(
        "figcaption",
        "",
        figure,
        `Ошибки класса по шагам: ${words}. ${group.practise}`,
    );
    text.id = "class-chart-text";
}

/** At each step, the share of the class's tasks with an error there, by the task's number. */
function Rates(/** @type {TClass} */ group, /** @type {Element} */ parent) {
    const section = Element("section", "class-rates", parent);
    Element("h2", "", section, "Ошибки по номеру задачи");
    for (const step of group.steps) {
        const row = Element("div", "class-rate", section);
        Element("h3", "", row, step.name);
        const words = step.rates
            .map((rate) => `№${rate.number}: ${rate.withErrors} из ${rate.tasks}`)
            .join(", ");
        const svg = Svg(
            "svg",
            {
                viewBox: `0 0 ${Math.max(step.rates.length, 1) * 4} 20`,
                preserveAspectRatio: "none",
                role: "img",
                "aria-label": `${step.name}, задачи с ошибкой по номеру задачи: ${words || "задач нет"}`,
            },
            row,
        );
        step.rates.forEach((rate, index) => {
            const height = rate.tasks > 0 ? (20 * rate.withErrors) / rate.tasks : 0;
            Svg("rect", { x: index * 4, y: 20 - height, width: 3, height }, svg);
        });
    }
    if (group.ratesLeftOut) Element("p", "class-rates-left-out", section, group.ratesLeftOut);
}

/** The commonest wrong entries at each step, what they mean, and who needs help there. */
function Meanings(/** @type {TClass} */ group, /** @type {Element} */ parent) {
    const section = Element("section", "class-meanings", parent);
    Element("h2", "", section, "Частые ошибки и кому нужна помощь");
    for (const step of group.steps) {
        const part = Element("div", "class-meaning", section);
        Element("h3", "", part, step.name);
        const list = Element("ul", "", part);
        for (const meaning of step.meanings) {
            Element(
                "li",
                "",
                list,
                `${meaning.meaning}: ${meaning.count} (например, ${meaning.examples.join(", ")})`,
            );
        }
        if (step.meanings.length === 0) Element("li", "", list, "неверных ответов нет");
        Element(
            "p",
            "class-help",
            part,
            step.needHelp.length > 0
                ? `Нужна помощь: ${step.needHelp.join(", ")}.`
                : "Помощь никому не нужна.",
        );
    }
}

/** @param {TClass} group */
function Draw(group) {
    const result = /** @type {HTMLElement} */ (document.getElementById("class-result"));
    result.replaceChildren();
    Element(
        "p",
        "class-read",
        result,
        `Прочитано файлов: ${group.read}. Учеников: ${group.pupils.length}.`,
    );
    if (group.skipped.length > 0) {
        const skipped = Element("section", "class-skipped", result);
        Element("h2", "", skipped, "Не учтены");
        const list = Element("ul", "", skipped);
        for (const file of group.skipped)
            Element("li", "", list, `${file.name} — ${kFaults[file.fault]}: ${file.why}`);
    }
    if (group.read === 0) return;
    PupilsTable(group, result);
    StepsChart(group, result);
    Rates(group, result);
    Meanings(group, result);
    const buttons = Element("div", "class-buttons", result);
    const print = /** @type {HTMLButtonElement} */ (Element("button", "", buttons, "Печать"));
    print.type = "button";
    print.addEventListener("click", () => window.print());
    const save = /** @type {HTMLButtonElement} */ (Element("button", "", buttons, "Сохранить"));
    save.type = "button";
    save.addEventListener("click", () => {
        SaveFile(new Blob([group.file], { type: "text/csv;charset=utf-8" }), group.fileName);
    });
}

/** The files of a drop, those in dropped folders too. */
async function DroppedFiles(/** @type {DataTransfer} */ transfer) {
    /** @type {File[]} */
    const files = [];
    /** @param {FileSystemEntry} entry */
    const walk = async (entry) => {
        if (entry.isFile) {
            files.push(
                await new Promise((resolve, reject) =>
                    /** @type {FileSystemFileEntry} */ (entry).file(resolve, reject),
                ),
            );
        } else if (entry.isDirectory) {
            const reader = /** @type {FileSystemDirectoryEntry} */ (entry).createReader();
            for (;;) {
                /** @type {FileSystemEntry[]} */
                const entries = await new Promise((resolve, reject) =>
                    reader.readEntries(resolve, reject),
                );
                if (entries.length === 0) break;
                for (const each of entries) await walk(each);
            }
        }
    };
    // Taken while the drop lasts: its items are emptied once it is over. A dropped file is read as
    // the drop hands it over, not through its entry, which WebKit can read only from a disk.
    const items = Array.from(transfer.items).map((item) => ({
        entry: item.webkitGetAsEntry?.() ?? null,
        file: item.getAsFile(),
    }));
    if (items.every((item) => !item.entry)) return Array.from(transfer.files);
    for (const { entry, file } of items) {
        if (entry?.isDirectory) await walk(entry);
        else if (file) files.push(file);
    }
    return files;
}

async function Start() {
    const status = /** @type {HTMLElement} */ (document.getElementById("class-status"));
    let module;
    try {
        // The loader of the class page's own module, which measures no text (trainer.d.ts
        // describes the program's).
        const settings = /** @type {any} */ ({
            instantiateWasm: (
                /** @type {WebAssembly.Imports} */ imports,
                /** @type {any} */ receive,
            ) => {
                InstantiateModule(imports, kModule).then(
                    receive,
                    (error) => (status.textContent = `Страница не запустилась: ${error.message}`),
                );
                return {};
            },
        });
        module = await createTrainer(settings);
    } catch (error) {
        status.textContent = `Страница не запустилась: ${error instanceof Error ? error.message : error}`;
        return;
    }
    /** @param {File[]} files */
    const open = async (files) => {
        status.textContent = "Файлы читаются…";
        const texts = await Promise.all(
            files.map(async (file) => [file.webkitRelativePath || file.name, await file.text()]),
        );
        TrainerClassClear(module);
        for (const [name, text] of texts) TrainerClassAdd(module, name, text);
        Draw(TrainerClassReport(module));
        status.textContent = "";
    };
    for (const id of ["class-files", "class-folder"]) {
        const input = /** @type {HTMLInputElement} */ (document.getElementById(id));
        input.disabled = false;
        input.addEventListener("change", () => void open(Array.from(input.files ?? [])));
    }
    const drop = /** @type {HTMLElement} */ (document.getElementById("class-drop"));
    document.addEventListener("dragover", (event) => {
        event.preventDefault();
        drop.classList.add("over");
    });
    document.addEventListener("dragleave", () => drop.classList.remove("over"));
    document.addEventListener("drop", (event) => {
        event.preventDefault();
        drop.classList.remove("over");
        if (!event.dataTransfer) return;
        DroppedFiles(event.dataTransfer).then(open, (error) => {
            status.textContent = `Перетащенные файлы не прочитаны: ${error instanceof Error ? error.message : error}`;
        });
    });
    document.documentElement.dataset.ready = "";
}

void Start();
