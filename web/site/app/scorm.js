// The lesson told to a SCORM 1.2 learning platform (Moodle, Kolibri), when the page runs in one:
// the platform's API is found as SCORM 1.2 has a content page look for it, and every value the
// module makes of the lesson's journal (TrainerScorm) is forwarded to it as given. Nothing is
// counted here. Whatever the platform refuses, the trainer goes on as before and the pupil is
// shown nothing of it: the lesson's report says in one line that the platform did not take
// everything.
// @ts-check
/** @typedef {import("./seam").TScormUpdate} TScormUpdate */

/**
 * A SCORM 1.2 platform's API, as the page calls it.
 * @typedef {{
 *   LMSInitialize(empty: string): string,
 *   LMSFinish(empty: string): string,
 *   LMSGetValue(element: string): string,
 *   LMSSetValue(element: string, value: string): string,
 *   LMSCommit(empty: string): string,
 *   LMSGetLastError(): string,
 * }} TScormApi
 */

export const kPlatformNote =
    "Платформа обучения приняла не все результаты занятия: целиком они есть только в этом отчёте.";

// The moments the module tells apart (web/bindings/ScormReport.h).
const kAfterClick = 0;
const kOnClose = 1;
const kOnLeave = 2;

// How far up the frames SCORM 1.2 has a page look for the API.
const kFramesUp = 7;

/**
 * @param {Window} start
 * @returns {TScormApi | null}
 */
function ApiAbove(start) {
    // A window as the platform leaves it, its API a property of its own.
    let window = /** @type {Window & { API?: TScormApi }} */ (start);
    try {
        for (let up = 0; !window.API && window.parent && window.parent !== window; ++up) {
            if (up === kFramesUp) return null;
            window = window.parent;
        }
        return window.API ?? null;
    } catch {
        // A frame of another origin: its API is not this page's to reach.
        return null;
    }
}

/**
 * The platform's API above this page, or above the window that opened it; null without one.
 * @param {Window} window
 * @returns {TScormApi | null}
 */
export function FindScormApi(window) {
    const found = ApiAbove(window);
    if (found) return found;
    try {
        return window.opener ? ApiAbove(window.opener) : null;
    } catch {
        return null;
    }
}

export class TScormLink {
    /**
     * @param {TScormApi} api
     * @param {(moment: number, midnight: number, interactions: number) => TScormUpdate} tell the
     *   module's TrainerScorm
     */
    constructor(api, tell) {
        this.Api = api;
        this.Tell = tell;
        this.Refused = false;
        this.Finished = false;
        // The day's start by the page's clock, which the module's journal keeps time by.
        const day = new Date();
        day.setHours(0, 0, 0, 0);
        this.Midnight = day.getTime() - performance.timeOrigin;
        this.Finished = !this.Call("LMSInitialize", "");
        // An attempt the pupil comes back to holds the interactions of the earlier visit; the new
        // ones go after them. A platform that cannot tell has none kept.
        this.Interactions = 0;
        try {
            this.Interactions =
                Number.parseInt(this.Api.LMSGetValue("cmi.interactions._count"), 10) || 0;
        } catch {
            // none kept, then
        }
        this.Update(kAfterClick);
    }

    // One call of the API; false, and the refusal noted, when it refuses or throws.
    /**
     * @param {"LMSInitialize" | "LMSFinish" | "LMSSetValue" | "LMSCommit"} name
     * @param {...string} values
     */
    Call(name, ...values) {
        try {
            const api = /** @type {any} */ (this.Api);
            const result = String(api[name](...values));
            const error = String(this.Api.LMSGetLastError());
            if (result !== "false" && error === "0") return true;
        } catch {
            // A platform's fault is none of the pupil's.
        }
        this.Refused = true;
        return false;
    }

    // What the journal gained, forwarded; kept by the platform when the module says so.
    Update(moment = kAfterClick) {
        if (this.Finished) return;
        const update = this.Tell(moment, this.Midnight, this.Interactions);
        for (const [element, value] of update.values) {
            this.Call("LMSSetValue", element, value);
        }
        if (update.commit) this.Call("LMSCommit", "");
    }

    // "Закрыть": the lesson completed, kept, and the session with the platform ended.
    Close() {
        this.Finish(kOnClose);
    }

    // The page goes away: what it has is kept, and the session ended.
    Leave() {
        this.Finish(kOnLeave);
    }

    /** @param {number} moment */
    Finish(moment) {
        if (this.Finished) return;
        this.Update(moment);
        this.Finished = true;
        this.Call("LMSFinish", "");
    }
}
