// What the kernel and a browser said when a browser's process died, so that a test that loses its
// browser says why in their words: the kernel's log since the browser started (a segfault names
// the process, its thread and the library), where the kernel lets it be read, and the last lines
// the browser wrote to its standard error.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";

// Seconds since the boot, the clock of the kernel's log.
export function KernelClock() {
    return Number(readFileSync("/proc/uptime", "utf8").split(" ")[0]);
}

// The kernel's lines since `since` that tell of a process ended: segfaults, traps, the OOM killer.
// Null when the log cannot be read (dmesg is refused to users where kernel.dmesg_restrict is 1).
export function KernelLinesSince(since) {
    let log;
    try {
        log = execFileSync("dmesg", [], { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
    } catch {
        return null;
    }
    return log.split("\n").filter((line) => {
        const at = /^\[\s*([0-9.]+)\]/.exec(line);
        return (
            at &&
            Number(at[1]) >= since &&
            /segfault|general protection|trap|Out of memory|Killed process/i.test(line)
        );
    });
}

// The last lines of a process's standard error, kept while it is also passed on to ours.
export class TStderrTail {
    constructor(stream, lines = 30) {
        this.Lines = [];
        this.Partial = "";
        stream.on("data", (chunk) => {
            process.stderr.write(chunk);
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
