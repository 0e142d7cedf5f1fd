// The page operations the suites use, in playwright's names, for the engines that playwright-core
// does not drive (Firefox ESR, WebKitGTK). An engine gives the few primitives (evaluate, go to an
// address, a pointer's click or a finger's tap at a point, a key, a screenshot, the viewport);
// locators, waits and the checks by role are made of them here, the same in every engine.
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

// What an engine cannot do, said once per suite in its output, so that nothing is left out
// silently.
const told = new Set();
export function TellCannot(engine, what) {
    const line = `# ${engine} cannot ${what}`;
    if (!told.has(line)) {
        told.add(line);
        process.stdout.write(`${line}\n`);
    }
}

export class TEngineCannot extends Error {
    constructor(engine, what) {
        super(`${engine} cannot ${what}`);
        TellCannot(engine, what);
    }
}

// What a suite needs of the machine and does not find: a browser too old for a command, a browser
// that died. Its words are the whole report (what is missing, what to install or read), so the
// test's output shows them without the harness's stack.
export class TBrowserFault extends Error {
    constructor(words) {
        super(words);
        this.stack = `${this.name}: ${words}`;
    }
}

const kWaitMs = 15000;

// A wait's condition that failed is not met yet (the page may be between two documents), unless the
// browser has died: that ends the wait in its words.
function Unmet(error) {
    if (error instanceof TBrowserFault) throw error;
    return false;
}

// A locator of the first element a CSS selector finds, as far as the suites use one.
class TLocator {
    constructor(page, selector) {
        this.Page = page;
        this.Selector = selector;
    }

    async boundingBox() {
        return this.Page.evaluate((selector) => {
            const element = document.querySelector(selector);
            if (!element) return null;
            const box = element.getBoundingClientRect();
            return { x: box.x, y: box.y, width: box.width, height: box.height };
        }, this.Selector);
    }

    // As playwright's: waits until the element is shown, then clicks the middle of it.
    async click() {
        await this.Page.waitForSelector(this.Selector, { state: "visible" });
        const box = await this.boundingBox();
        await this.Page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    }

    // Into the file named, or, with none, into memory, as playwright's does.
    async screenshot({ path: file } = {}) {
        if (file) {
            await this.Page.ElementScreenshot(this.Selector, file);
            return readFileSync(file);
        }
        const folder = mkdtempSync(path.join(tmpdir(), "trainer-shot-"));
        try {
            await this.Page.ElementScreenshot(this.Selector, path.join(folder, "element.png"));
            return readFileSync(path.join(folder, "element.png"));
        } finally {
            rmSync(folder, { recursive: true, force: true });
        }
    }
}

// The elements of a role and an accessible name, read from the page's markup: its ARIA roles and
// labels, and no hidden ones. The engines' accessibility trees are not reached over these
// protocols; the role names the suites ask for are few.
class TRoleLocator {
    constructor(page, role, name) {
        this.Page = page;
        this.Role = role;
        this.Name = name;
    }

    async count() {
        return this.Page.evaluate(
            ([role, name]) => {
                const implicit = { group: "fieldset", button: "button", img: "img" }[role] ?? "";
                const candidates = document.querySelectorAll(
                    `[role="${role}"]${implicit ? `, ${implicit}:not([role])` : ""}`,
                );
                const nameOf = (element) => {
                    const labelledBy = element.getAttribute("aria-labelledby");
                    if (labelledBy) {
                        return labelledBy
                            .split(/\s+/)
                            .map((id) => document.getElementById(id)?.textContent ?? "")
                            .join(" ");
                    }
                    return (
                        element.getAttribute("aria-label") ??
                        element.querySelector(":scope > legend")?.textContent ??
                        element.alt ??
                        element.textContent
                    );
                };
                const exposed = (element) =>
                    element.checkVisibility({ visibilityProperty: true }) &&
                    !element.closest("[aria-hidden=true], [inert]");
                return [...candidates].filter(
                    (element) => exposed(element) && nameOf(element).trim() === name,
                ).length;
            },
            [this.Role, this.Name],
        );
    }
}

export class TEnginePage {
    constructor(engine) {
        this.Engine = engine;
        this.Listeners = { pageerror: [], console: [], request: [], requestfailed: [] };
        this.mouse = { click: (x, y) => this.Click(x, y) };
        this.touchscreen = { tap: (x, y) => this.Tap(x, y) };
        this.keyboard = { press: (key) => this.Press(key), type: (text) => this.Type(text) };
    }

    on(event, listener) {
        this.Listeners[event]?.push(listener);
        return this;
    }

    Emit(event, value) {
        for (const listener of this.Listeners[event] ?? []) listener(value);
    }

    locator(selector) {
        return new TLocator(this, selector);
    }

    getByRole(role, { name }) {
        return new TRoleLocator(this, role, name);
    }

    // Bounded, and failing with what it waited for.
    async waitForFunction(condition, argument, { timeout = kWaitMs } = {}) {
        const source = String(condition);
        const until = Date.now() + timeout;
        for (;;) {
            const met = await this.evaluate(condition, argument).catch(Unmet);
            if (met) return;
            if (Date.now() > until) {
                throw new Error(`${this.Engine}: waited ${timeout} ms for ${source}`);
            }
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
    }

    async waitForSelector(selector, { timeout = kWaitMs, state = "visible" } = {}) {
        const until = Date.now() + timeout;
        for (;;) {
            const found = await this.evaluate(
                ([aimed, wanted]) => {
                    const element = document.querySelector(aimed);
                    return wanted === "attached"
                        ? Boolean(element)
                        : Boolean(element?.checkVisibility());
                },
                [selector, state],
            ).catch(Unmet);
            if (found) return;
            if (Date.now() > until) {
                throw new Error(
                    `${this.Engine}: waited ${timeout} ms for ${selector} to be ${state}`,
                );
            }
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
    }
}
