// Debian's Chromium, headless, driven by playwright-core from the tests' own node_modules (npm ci
// from the committed lock). Nothing here downloads a browser: the one on PATH is used, or the one
// TRAINER_CHROMIUM names.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import path from "node:path";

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

// A fresh profile each time, so no run sees what an earlier one kept. The options are
// playwright's for a context: a touch screen, a device pixel ratio, a window size.
export async function LaunchChromium(options = {}) {
    const profile = mkdtempSync(path.join(tmpdir(), "trainer-chromium-"));
    const root = process.getuid?.() === 0;
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: ChromiumPath(),
        headless: true,
        chromiumSandbox: !root,
        args: ChromiumOptions(),
        env: BrowserEnvironment(),
        locale: kBrowserLanguage,
        viewport: { width: 1024, height: 600 },
        ...options,
    });
    const close = context.close.bind(context);
    context.close = async () => {
        await close();
        rmSync(profile, { recursive: true, force: true });
    };
    return context;
}
