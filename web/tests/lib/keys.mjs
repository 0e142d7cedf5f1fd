// Key sequences in the one notation the C++ and the JS tests share: tokens separated by white
// space, `S:DIGITS` the digit keys of step S (1 to 4) in order, `S:<<<` its "<<<" key, `S:check`
// its "проверка" key, and `next`, `reset`, `close` the three commands.

// The keys of the sequence, each as { token, deed, step, digits }: deed "digits", "clear",
// "check", "next", "reset" or "close"; step 1 to 4 for a step's keys, else 0.
export function ParseKeys(sequence) {
    return sequence
        .split(/\s+/)
        .filter(Boolean)
        .map((token) => {
            if (["next", "reset", "close"].includes(token)) {
                return { token, deed: token, step: 0, digits: "" };
            }
            const key = token.match(/^([1-4]):(?:([0-9]+)|(<<<)|(check))$/);
            if (!key) {
                throw new Error(
                    `"${token}" in "${sequence}" is no key: S:DIGITS, S:<<<, S:check (S 1 to 4), next, reset or close`,
                );
            }
            const [, step, digits, clear] = key;
            return {
                token,
                deed: digits ? "digits" : clear ? "clear" : "check",
                step: Number(step),
                digits: digits ?? "",
            };
        });
}
