// The seam between the trainer's WebAssembly module (TrainerModule.cpp) and the page's view
// (web/site/app/view.js): what each call returns, as JSON. The calls themselves, and which of
// these each returns, are listed in exports.list beside this file. The view is type-checked
// against it, and the browser tests check every reply of the module against it, key for key.

/** Any call the module does not carry out: an operation or a control it does not know, a click
 *  before TrainerCreate. The page stops with the reason (calls.js throws it). */
export interface TRefusal {
    refused: string;
}

/** A font as the page names it: a web font's family and its pixel size. */
export interface TFont {
    family: string;
    size: number;
}

interface TControlBase extends TFont {
    name: string;
    /** The frame it stands in; "" for the board's frame, which stands in the window. */
    parent: string;
}

/** A frame, the picture, a button: what a screen reader says of it. */
export interface TSpokenDesign extends TControlBase {
    kind: "frame" | "image" | "button";
    spoken: string;
}

export interface TShapeDesign extends TControlBase {
    kind: "shape";
    shape: "rect" | "round";
    /** The outline's colour, "#rrggbb". */
    pen: string;
    spoken: string;
}

/** A label says what it shows, sent with each change of it (TControlState.spoken). */
export interface TLabelDesign extends TControlBase {
    kind: "label";
    align: "left" | "right" | "center";
    transparent: boolean;
}

export type TControlDesign = TSpokenDesign | TShapeDesign | TLabelDesign;

/** TrainerCreate: the boxes' title, the window's client size and font, and every control in
 *  drawing order. */
export interface TDesign {
    /** The program's name by the desktop's rule for an application's title ("sumtrainer"). */
    title: string;
    width: number;
    height: number;
    font: TFont;
    controls: TControlDesign[];
}

/** A control as it stands now. */
export interface TControlState {
    name: string;
    left: number;
    top: number;
    width: number;
    height: number;
    text: string;
    /** "#rrggbb", or "" for the system's window text. */
    color: string;
    visible: boolean;
    /** A label's spoken form of its text; only labels send it. */
    spoken?: string;
}

/** TrainerStart and TrainerClick: what changed, the boxes to show in turn, the error box's text
 *  ("" for none) and whether the window closes. */
export interface TOutcome {
    controls: TControlState[];
    messages: string[];
    error: string;
    close: boolean;
}

/** A total of the lesson as the teacher reads it: "Задач дано", "Время на задачи", ... */
export interface TReportTotal {
    title: string;
    value: string;
}

/** A step's errors and checks with nothing typed over the lesson; `frame` is the caption of the
 *  step's frame on the form ("НОД"); `most` marks the steps with the most errors, ties all. */
export interface TReportStep {
    name: string;
    frame: string;
    wrong: number;
    missing: number;
    most: boolean;
}

/** A column of the tasks' table: what a view styles it by, its title, and whether it shows on
 *  the screen, in the lesson's file, or both. */
export interface TReportColumn {
    key: "series" | "number" | "task" | "wrong" | "entries" | "meanings" | "missing" | "unreadable" | "errors" | "outcome" | "time" | "seconds";
    title: string;
    screen: boolean;
    file: boolean;
}

/** A task kept: a line to show before it ("" for none), whether it was solved, and one cell for
 *  each column. */
export interface TReportRow {
    before: string;
    solved: boolean;
    cells: string[];
}

/** TrainerReport: the lesson's report as the core makes it, every text ready to show: when it
 *  was, the totals, the errors by step and the sentence that says them, notes, the columns and
 *  the tasks kept (the oldest dropped past the journal's bound); empty before TrainerCreate. */
export interface TReport {
    ended?: boolean;
    when?: string;
    totals?: TReportTotal[];
    steps?: TReportStep[];
    summary?: string;
    notes?: string[];
    columns?: TReportColumn[];
    rows?: TReportRow[];
}

/** TrainerReportFile: the lesson's file (CSV) and its name, and the same lines as a workbook
 *  (.xlsx, its bytes in base64) and its name; empty before TrainerCreate. */
export interface TReportFile {
    name?: string;
    text?: string;
    workbookName?: string;
    workbook?: string;
}

/** A lesson's file as the module reads it back: who and when, the totals, notes, the steps, and
 *  the tasks under the titles of their columns. */
export interface TLessonFile {
    version: number;
    pupil: string;
    className: string;
    program: "сложение" | "вычитание";
    date: string;
    time: string;
    session: string;
    totals: TReportTotal[];
    notes: string[];
    steps: Omit<TReportStep, "frame">[];
    columns: string[];
    rows: string[][];
}

/** TrainerReadReport: the file read, or what is wrong with it ("not-ours", "damaged" or "newer",
 *  and why in Russian). */
export interface TReading {
    fault: "" | "not-ours" | "damaged" | "newer";
    why: string;
    file?: TLessonFile;
}

/** TrainerScorm: the values of a SCORM 1.2 platform's data model that the lesson's journal gained
 *  since the last call, each [element, value] in the order they are to be set, and whether the
 *  platform should keep them now (LMSCommit). */
export interface TScormUpdate {
    values: [string, string][];
    commit: boolean;
}

/** TrainerClassClear, TrainerClassAdd: done, nothing to tell. */
export type TDone = Record<string, never>;

/** A pupil's row of the class: their sessions of the lesson added up. */
export interface TClassPupil {
    /** "без имени" for a file that names none. */
    pupil: string;
    className: string;
    sessions: number;
    tasks: number;
    solved: number;
    /** The time spent on tasks, in seconds and as the report writes it ("2 мин 05 с"). */
    seconds: number;
    time: string;
    /** One a step, in the steps' order: errors, checks with nothing typed, help needed there. */
    steps: { wrong: number; missing: number; help: boolean }[];
    files: string[];
}

/** A step across the class. */
export interface TClassStep {
    name: string;
    wrong: number;
    missing: number;
    /** Among the steps with the most errors, when there are any. */
    most: boolean;
    /** By task number: the class's tasks of that number, and how many had an error here. */
    rates: { number: number; tasks: number; withErrors: number }[];
    /** The commonest wrong entries by what they mean, commonest first, a few typed examples. */
    meanings: { meaning: string; count: number; examples: string[] }[];
    /** The pupils who need help at the step, as "Иванова (5б)". */
    needHelp: string[];
}

/** TrainerClassReport: the class of the files handed by TrainerClassAdd, the files left out and
 *  why ("duplicate" for a session counted already), and the class's table as a file. */
export interface TClass {
    read: number;
    pupils: TClassPupil[];
    steps: TClassStep[];
    /** The sentence that names the step to practise. */
    practise: string;
    /** The task numbers left out of the rates by number, in a sentence; empty when none were. */
    ratesLeftOut: string;
    skipped: { name: string; fault: "not-ours" | "damaged" | "newer" | "duplicate"; why: string }[];
    file: string;
    fileName: string;
}
