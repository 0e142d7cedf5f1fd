// Debian's Chromium, headless, driven by playwright-core from the tests' own node_modules (npm ci
// from the committed lock). Nothing here downloads a browser: the one on PATH is used, or the one
// TRAINER_CHROMIUM names.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { TDeathWatch } from "./crash-words.mjs";
import { BrowserEnvironment, kBrowserLanguage } from "./locale.mjs";

const modules = process.env.TRAINER_NODE_MODULES;
if (!modules || !existsSync(path.join(modules, "playwright-core"))) {
    throw new Error(
        "TRAINER_NODE_MODULES must name the folder npm ci filled from web/tests/package-lock.json",
    );
}
export const require = createRequire(path.join(modules, "index.js"));
const { chromium } = require("playwright-core");

export function ChromiumPath() {
    if (process.env.TRAINER_CHROMIUM) {
        return process.env.TRAINER_CHROMIUM;
    }
    for (const name of ["chromium", "chromium-browser"]) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
        } catch {
            // not this name
        }
    }
    throw new Error(
        "no Chromium on PATH: install Debian's chromium (scripts/setup) or set TRAINER_CHROMIUM",
    );
}

// What every Chromium of the tests and the bench is started with: the tests' language, no GPU
// (Debian's chromium asks for GPU rasterization in its default flags; a headless test draws on the
// CPU, where no GL driver can bring a page down), nothing of its own fetched from the network,
// and the sandbox off only where it cannot work, as root.
export function ChromiumOptions() {
    const root = process.getuid?.() === 0;
    return [
        `--lang=${kBrowserLanguage}`,
        "--disable-gpu",
        "--disable-gpu-rasterization",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        ...(root ? ["--no-sandbox"] : []),
    ];
}

// Chromium under a script that keeps its standard error and its end where a test can read them.
const kWordsKeeper = path.join(path.dirname(fileURLToPath(import.meta.url)), "chromium-words");

// The last lines of a file that may not be there yet.
function Tail(file, lines = 30) {
    try {
        return readFileSync(file, "utf8").trimEnd().split("\n").slice(-lines).join("\n");
    } catch {
        return "";
    }
}

// Playwright's object, each of its methods' failures told through the death watch, and what they
// give (pages, locators, the mouse...) so wrapped as well; playwright itself is handed the
// objects as they are.
function Watched(value, watch, wrapped) {
    if (Array.isArray(value)) return value.map((item) => Watched(item, watch, wrapped));
    const isPlaywrights =
        value !== null &&
        typeof value === "object" &&
        ![Object.prototype, null].includes(Object.getPrototypeOf(value)) &&
        !(value instanceof Promise || value instanceof Error || ArrayBuffer.isView(value));
    if (!isPlaywrights) return value;
    if (!wrapped.has(value)) {
        wrapped.set(
            value,
            new Proxy(value, {
                get(target, name) {
                    const property = Reflect.get(target, name, target);
                    if (typeof name === "symbol" || name.startsWith("_")) return property;
                    if (typeof property !== "function") return Watched(property, watch, wrapped);
                    return (...values) => {
                        const result = property.apply(target, values);
                        if (!(result instanceof Promise)) return Watched(result, watch, wrapped);
                        return result.then(
                            (given) => Watched(given, watch, wrapped),
                            async (error) => {
                                throw await watch.Told(error);
                            },
                        );
                    };
                },
            }),
        );
    }
    return wrapped.get(value);
}

// A fresh profile each time, so no run sees what an earlier one kept. The options are
// playwright's for a context: a touch screen, a device pixel ratio, a window size. A browser that
// dies under a test is told in the kernel's and its own words (lib/crash-words.mjs).
export async function LaunchChromium(options = {}) {
    const profile = mkdtempSync(path.join(tmpdir(), "trainer-chromium-"));
    const words = path.join(profile, "standard-error");
    const root = process.getuid?.() === 0;
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: kWordsKeeper,
        headless: true,
        chromiumSandbox: !root,
        args: ChromiumOptions(),
        env: {
            ...BrowserEnvironment(),
            TRAINER_BROWSER: ChromiumPath(),
            TRAINER_BROWSER_WORDS: words,
        },
        locale: kBrowserLanguage,
        viewport: { width: 1024, height: 600 },
        ...options,
    });
    const watch = new TDeathWatch("Chromium", () => Tail(words));
    // The script writes the end once the browser's process has ended, which playwright may tell
    // before.
    context.on("close", async () => {
        const until = Date.now() + 2000;
        while (!existsSync(`${words}.end`) && Date.now() < until) {
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
        watch.Ended(`its process ${Tail(`${words}.end`) || "ended"}`);
    });
    const crashes = (page) => page.on("crash", () => watch.Ended("its page's process crashed"));
    context.pages().forEach(crashes);
    context.on("page", crashes);
    const close = context.close.bind(context);
    context.close = async (...values) => {
        watch.Closing = true;
        await close(...values);
        rmSync(profile, { recursive: true, force: true });
    };
    return Watched(context, watch, new WeakMap());
}
