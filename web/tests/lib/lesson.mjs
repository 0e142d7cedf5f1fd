// A pupil's lesson played by clicks with a judge that counts them as planned, and the watch on
// every store a page can write to: shared by the report's and the class page's tests.
import { Hand } from "./hand.mjs";

export const kSteps = 4;
// The tasks a lesson's report and file keep in detail, the last ones; the totals count them all.
export const kKeptTasks = 300;

// A wrong answer the keypad takes as typed: the last digit moved on by the attempt's number (1
// or 2); a single digit that would become 0, which the keypad refuses as a leading zero, moves
// back instead.
export function WrongAnswer(right, attempt) {
    const last = (Number(right.at(-1)) + attempt) % 10;
    return right.length === 1 && last === 0
        ? String(Number(right) - attempt - 1)
        : right.slice(0, -1) + last;
}

// The judge's account of a lesson, kept from the clicks as they are planned: per task its wrong
// entries at each step, the missing entries, whether it was solved.
export class TJudge {
    constructor() {
        this.Tasks = [];
        this.Resets = 0;
    }
    NewTask(count) {
        this.Tasks.push({
            count,
            wrong: Array.from({ length: kSteps }, () => []),
            missing: Array(kSteps).fill(0),
            solved: false,
        });
    }
    get Task() {
        return this.Tasks.at(-1);
    }
    // The wrong entries at each step of the tasks kept in detail.
    KeptWrong() {
        return Array.from({ length: kSteps }, (_, step) =>
            this.Tasks.slice(-kKeptTasks).reduce((sum, task) => sum + task.wrong[step].length, 0),
        );
    }
    Totals() {
        const wrong = Array.from({ length: kSteps }, (_, step) =>
            this.Tasks.reduce((sum, task) => sum + task.wrong[step].length, 0),
        );
        const missing = Array.from({ length: kSteps }, (_, step) =>
            this.Tasks.reduce((sum, task) => sum + task.missing[step], 0),
        );
        const solved = this.Tasks.filter((task) => task.solved).length;
        return {
            tasks: this.Tasks.length,
            solved,
            // Every task but the last was left; the last is still on the board.
            unsolved: this.Tasks.slice(0, -1).filter((task) => !task.solved).length,
            errors: wrong.reduce((sum, count) => sum + count, 0),
            wrong,
            missing,
            resets: this.Resets,
        };
    }
}

// A lesson of `tasks` tasks: at each step now and then a check with nothing typed, a few wrong
// answers, then the right one; some tasks are left after step 2; one "Сброс" halfway; after the
// first task, `leave` tasks left by "Далее" at once, as a long lesson's. The clicks are made in
// the one notation of key runs, step by step, since a step's right answer is known only when it
// is reached.
export async function Lesson(trainer, seed, tasks, { leave = 0 } = {}) {
    const hand = Hand(seed);
    const judge = new TJudge();
    const runs = [];
    const run = async (names) => {
        runs.push(names);
        await trainer.Run(names);
    };
    judge.NewTask(1);
    for (let task = 1; task <= tasks; ++task) {
        const leftAfter = task < tasks && hand(4) === 0 ? 2 : kSteps;
        for (let step = 1; step <= leftAfter; ++step) {
            if (hand(6) === 0) {
                await run(`${step}:check`);
                judge.Task.missing[step - 1] += 1;
            }
            const right = await trainer.Test("TrainerTestRightAnswer", step);
            for (let wrong = hand(3); wrong > 0; --wrong) {
                const entry = WrongAnswer(right, wrong);
                await run(`${step}:<<< ${step}:${entry} ${step}:check`);
                judge.Task.wrong[step - 1].push(entry);
            }
            await run(`${step}:<<< ${step}:${right} ${step}:check`);
        }
        judge.Task.solved = leftAfter === kSteps;
        if (task === tasks) break;
        if (task === 1) {
            for (let left = 0; left < leave; ++left) {
                await run("next");
                judge.NewTask(judge.Task.count);
            }
        }
        if (task === tasks / 2) {
            await run("reset");
            judge.Resets += 1;
            judge.NewTask(2);
        } else {
            await run("next");
            judge.NewTask(judge.Task.count);
        }
    }
    return { judge, keys: runs.join(" ") };
}

// Records every request after the page has started and every write to a store a page can keep
// something in: cookies, local and session storage, IndexedDB, the Cache API.
export async function WatchStorage(context) {
    await context.addInitScript(() => {
        globalThis.trainerTestWrites = [];
        const note = (what) => globalThis.trainerTestWrites.push(what);
        const cookie = Object.getOwnPropertyDescriptor(Document.prototype, "cookie");
        Object.defineProperty(Document.prototype, "cookie", {
            get() {
                return cookie.get.call(this);
            },
            set(value) {
                note(`cookie ${value}`);
                cookie.set.call(this, value);
            },
        });
        for (const name of ["setItem", "removeItem", "clear"]) {
            const original = Storage.prototype[name];
            Storage.prototype[name] = function (...args) {
                note(`storage ${name}`);
                return original.apply(this, args);
            };
        }
        const open = IDBFactory.prototype.open;
        IDBFactory.prototype.open = function (...args) {
            note("indexedDB open");
            return open.apply(this, args);
        };
        const caches = CacheStorage.prototype.open;
        CacheStorage.prototype.open = function (...args) {
            note("caches open");
            return caches.apply(this, args);
        };
    });
}
