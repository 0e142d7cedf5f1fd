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

/** One check of a step: what was typed and whether it was right. */
export interface TStepCheck {
    entry: string;
    right: boolean;
}

/** A step of a task in the lesson's journal: its checks, the wrong ones, the checks of an empty
 *  entry, and the first checks as typed. */
export interface TStepAccount {
    checks: number;
    wrong: number;
    missing: number;
    entries: TStepCheck[];
}

/** A task of the lesson: the counter's run it belongs to ("Сброс" starts a new one), its number
 *  in that run, the two fractions, how it ended and the time it took. */
export interface TTaskAccount {
    count: number;
    number: number;
    /** First numerator, first denominator, second numerator, second denominator. */
    task: [number, number, number, number];
    add: boolean;
    solved: boolean;
    end: "open" | "next" | "reset";
    ms: number;
    unreadable: number;
    /** The common denominator, each multiplier, the result numerator. */
    steps: TStepAccount[];
}

/** The lesson's totals since the page opened; `wrong` and `missing` by step. */
export interface TLessonTotals {
    tasks: number;
    solved: number;
    unsolved: number;
    resets: number;
    errors: number;
    unreadable: number;
    taskMs: number;
    lessonMs: number;
    wrong: number[];
    missing: number[];
}

/** TrainerReport: the totals and the tasks kept (the oldest dropped past the journal's bound);
 *  empty before TrainerCreate. */
export interface TReport {
    totals?: TLessonTotals;
    dropped?: number;
    tasks?: TTaskAccount[];
}

/** TrainerScorm: the values of a SCORM 1.2 platform's data model that the lesson's journal gained
 *  since the last call, each [element, value] in the order they are to be set, and whether the
 *  platform should keep them now (LMSCommit). */
export interface TScormUpdate {
    values: [string, string][];
    commit: boolean;
}
