// The parser of the key notation: every kind of token, runs of digits, and each kind of token
// that is no key refused with the token named.
import assert from "node:assert/strict";
import { test } from "node:test";

import { ParseKeys } from "./lib/keys.mjs";

test("the road of 2/3 + 3/4 parses to its keys in order", () => {
    const keys = ParseKeys(" 1:12 1:check\n2:4 2:<<< 4:1033 next reset close ");
    assert.deepEqual(
        keys.map(({ deed, step, digits }) => [deed, step, digits]),
        [
            ["digits", 1, "12"],
            ["check", 1, ""],
            ["digits", 2, "4"],
            ["clear", 2, ""],
            ["digits", 4, "1033"],
            ["next", 0, ""],
            ["reset", 0, ""],
            ["close", 0, ""],
        ],
    );
});

test("a token that is no key is refused by name", () => {
    for (const token of [
        "5:1",
        "0:check",
        "1:",
        "1:<",
        "12<",
        "type",
        "1:12a",
        "Next",
        "1:CHECK",
    ]) {
        assert.throws(
            () => ParseKeys(`1:2 ${token}`),
            (error) => error.message.startsWith(`"${token}" in `),
            token,
        );
    }
    assert.deepEqual(ParseKeys("   "), []);
});
