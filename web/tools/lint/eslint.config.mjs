// ESLint's recommended rules over the project's JavaScript, each file with the globals of where it
// runs: the page's modules and the tests' host page of a learning platform in a browser, the
// service worker in its worker, the tests and the bench in Node.js (the scripts they hand a page
// see the browser's too), the module's JS library and the
// tests' additions to the module in emscripten's glue (where a library's "$Name" is "Name").
// scripts/lint runs it.
import js from "@eslint/js";
import globals from "globals";
import { fileURLToPath } from "node:url";

const kEmscripten = {
    mergeInto: "readonly",
    LibraryManager: "readonly",
    Module: "writable",
    UTF8ToString: "readonly",
    HEAP32: "readonly",
    HEAPF64: "readonly",
    setValue: "readonly",
    getValue: "readonly",
};

// The files are named from the top of the tree, three folders up.
const kTop = fileURLToPath(new URL("../../..", import.meta.url));

export default [
    { basePath: kTop, ...js.configs.recommended },
    {
        basePath: kTop,
        files: ["web/site/app/**/*.js"],
        languageOptions: { sourceType: "module", globals: globals.browser },
    },
    {
        basePath: kTop,
        files: ["web/tests/scorm/**/*.js"],
        languageOptions: { sourceType: "script", globals: globals.browser },
    },
    {
        basePath: kTop,
        files: ["web/site/sw.js"],
        languageOptions: { sourceType: "script", globals: globals.serviceworker },
    },
    {
        basePath: kTop,
        files: ["web/bindings/**/*.js", "web/tests/module/**/*.js"],
        languageOptions: {
            sourceType: "script",
            globals: { ...globals.browser, ...kEmscripten, TrainerTestValue: "readonly" },
        },
    },
    {
        basePath: kTop,
        files: ["web/tools/**/*.mjs"],
        languageOptions: { sourceType: "module", globals: globals.node },
    },
    {
        basePath: kTop,
        files: ["web/tests/**/*.mjs", "bench/**/*.mjs"],
        languageOptions: { sourceType: "module", globals: { ...globals.node, ...globals.browser } },
    },
];
