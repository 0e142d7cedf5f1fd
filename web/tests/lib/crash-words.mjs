// What the kernel and a browser said when a browser's process died, so that a test that loses its
// browser says why in their words: the kernel's log since the browser started (a segfault names
// the process, its thread and the library), where the kernel lets it be read, and the last lines
// the browser wrote to its standard error. TDeathWatch turns a driver's failure after such a death
// into those words.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";

import { TBrowserFault } from "./engine-page.mjs";

// Seconds since the boot, the clock of the kernel's log.
export function KernelClock() {
    return Number(readFileSync("/proc/uptime", "utf8").split(" ")[0]);
}

// The kernel's lines since `since` that tell of a process ended: segfaults, traps, the OOM killer.
// Null when the log cannot be read (dmesg is refused to users where kernel.dmesg_restrict is 1).
// The kernel's log as dmesg prints it, or as the journal keeps it where dmesg is refused and the
// journal is not (both stamped in seconds since the boot).
function KernelLog() {
    for (const [program, ...options] of [
        ["dmesg"],
        ["journalctl", "--dmesg", "--output=short-monotonic", "--no-pager", "--quiet"],
    ]) {
        try {
            const log = execFileSync(program, options, {
                encoding: "utf8",
                stdio: ["ignore", "pipe", "ignore"],
            });
            if (log.trim()) return log;
        } catch {
            // not readable here, or not installed
        }
    }
    return null;
}

export function KernelLinesSince(since) {
    const log = KernelLog();
    if (log === null) return null;
    return log.split("\n").filter((line) => {
        const at = /^\[\s*([0-9.]+)\]/.exec(line);
        return (
            at &&
            Number(at[1]) >= since &&
            /segfault|general protection|trap|Out of memory|Killed process/i.test(line)
        );
    });
}

// The last lines of a process's standard error, kept while it is also passed on to ours (unless
// `echo` is false: a browser whose chatter the suites never showed).
export class TStderrTail {
    constructor(stream, { lines = 30, echo = true } = {}) {
        this.Lines = [];
        this.Partial = "";
        stream.on("data", (chunk) => {
            if (echo) process.stderr.write(chunk);
            const parts = (this.Partial + chunk).split("\n");
            this.Partial = parts.pop();
            this.Lines.push(...parts);
            this.Lines.splice(0, Math.max(0, this.Lines.length - lines));
        });
    }

    get Text() {
        return [...this.Lines, this.Partial].filter(Boolean).join("\n");
    }
}

// The words of a browser's death: what the driver said, the kernel's lines and the browser's own.
export function CrashWords(engine, driverWords, since, stderr) {
    const kernel = KernelLinesSince(since);
    const parts = [`${engine}'s browser stopped answering: ${driverWords}`];
    if (kernel === null) {
        parts.push(
            "the kernel's log cannot be read here (run `dmesg` as root and look for segfault lines)",
        );
    } else if (kernel.length) {
        parts.push(`the kernel's log says:\n  ${kernel.join("\n  ")}`);
    } else {
        parts.push(
            "the kernel's log tells of no process ended since the browser started (a hang, or the browser ended itself)",
        );
    }
    parts.push(
        stderr
            ? `the browser's last words on its standard error:\n  ${stderr.replaceAll("\n", "\n  ")}`
            : "the browser wrote nothing to its standard error",
    );
    return parts.join(";\n");
}

// How a process ended, from its exit status or signal.
export function EndWords(code, signal) {
    return signal ? `killed by ${signal}` : `ended with status ${code}`;
}

// A driver's failures that may mean the browser under it is gone: puppeteer's and playwright's
// words for a connection, a target or a page lost.
const kMaybeGone = /closed|crash|detached|disconnect|Protocol error|no such (frame|window)/i;
// How long a failure that may mean a death waits for the death to be seen (the process's end
// comes to the test after the connection's).
const kSettleMs = 5000;

// One browser watched for its death. The launcher tells it of the end of the browser's process
// (`Ended`) and of a page's process crashed; `Told` gives a failure of the driver's as the test
// is to see it: in the kernel's and the browser's words when the browser is gone, the driver's
// own otherwise. The launcher's own closing of the browser is no death.
export class TDeathWatch {
    constructor(engine, stderr) {
        this.Engine = engine;
        this.Stderr = stderr;
        this.Started = KernelClock();
        this.Gone = null;
        this.Closing = false;
        this.Words = null;
    }

    Ended(how) {
        if (!this.Closing) this.Gone ??= how;
    }

    async Told(error) {
        if (error instanceof TBrowserFault || this.Closing) return error;
        const message = String(error?.message ?? error);
        if (!this.Gone && kMaybeGone.test(message)) {
            const until = Date.now() + kSettleMs;
            while (!this.Gone && !this.Closing && Date.now() < until) {
                await new Promise((resolve) => setTimeout(resolve, 50));
            }
        }
        if (!this.Gone || this.Closing) return error;
        // The first failure's words stand for every later one: the driver's later words only say
        // that the browser is no longer there.
        this.Words ??= CrashWords(
            this.Engine,
            `${message.split("\n")[0]} (${this.Gone})`,
            this.Started,
            this.Stderr(),
        );
        return new TBrowserFault(this.Words);
    }
}
