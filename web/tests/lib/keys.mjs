// The one notation of key runs, shared with the core's tests (exercise/tests/TrainerRules.h):
// names separated by white space, "S:DIGITS" for the digit keys of step S in order ("1:12" types
// 1 then 2), "S:<<<" and "S:check" for a step's clear and check keys, "next", "reset", "close".

// The keys of a run, each { kind: "digit" | "clear" | "check" | "next" | "reset" | "close", step,
// digit }; throws naming the first name it cannot read.
export function ParseKeys(names) {
    const keys = [];
    for (const name of names.split(/\s+/).filter(Boolean)) {
        if (name === "next" || name === "reset" || name === "close") {
            keys.push({ kind: name });
            continue;
        }
        const match = /^([1-4]):(<<<|check|[0-9]+)$/.exec(name);
        if (!match) {
            throw new Error(`no key "${name}" in "${names}"`);
        }
        const step = Number(match[1]);
        if (match[2] === "<<<" || match[2] === "check") {
            keys.push({ kind: match[2] === "check" ? "check" : "clear", step });
        } else {
            keys.push(...[...match[2]].map((digit) => ({ kind: "digit", step, digit: Number(digit) })));
        }
    }
    return keys;
}
