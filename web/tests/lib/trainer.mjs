// The browser edition as a pupil meets it: the site served on 127.0.0.1 by web/tools/serve, a
// program's page in headless Chromium, clicks with the pointer, and what the page shows read back
// from the page. The test build of the module (TRAINER_TEST_MODULE) is served in place of the
// site's own where a test fixes the draws; it also names the keys and judges a session by the
// core's own session rules, so no rule of the trainer is written here.
import { spawn } from "node:child_process";
import { once } from "node:events";
import path from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

export const kSourceRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
export const kSite = process.env.TRAINER_SITE ?? path.join(kSourceRoot, "build-web/site");
export const kTestModule = process.env.TRAINER_TEST_MODULE ?? path.join(kSourceRoot, "build-web/web/tests/module/overlay");
export const kPrograms = ["sumtrainer", "difftrainer"];
export const kOperationOf = { sumtrainer: "opAdd", difftrainer: "opSubtract" };

// Serves the site, with the test module in place of the shipped one when `testModule` is set,
// or with the files of another folder added (`overlay`).
export async function StartServer({ testModule = false, overlay } = {}) {
    const args = [path.join(kSourceRoot, "web/tools/serve"), kSite, "--port", "0"];
    if (testModule || overlay) {
        args.push("--overlay", overlay ?? kTestModule);
    }
    const server = spawn("/usr/bin/python3", args, { stdio: ["ignore", "pipe", "inherit"] });
    const lines = createInterface({ input: server.stdout });
    const [address] = await once(lines, "line");
    return {
        url: address.trim(),
        async stop() {
            server.kill("SIGTERM");
            await once(server, "exit");
        },
    };
}

// A program's page, opened and started; every page error, console error and refused request is
// kept for the test to check.
export class TTrainerPage {
    static async Open(context, server, program, { draws = [], seed, viewport } = {}) {
        const page = await context.newPage();
        if (viewport) {
            await page.setViewportSize(viewport);
        }
        const trainer = new TTrainerPage(page, program);
        // The values are named as the page's globals: an engine that cannot run a script
        // before the page's own hands them over by name (lib/webkit.mjs).
        await page.addInitScript(
            (values) => {
                Object.assign(globalThis, values);
                document.addEventListener("securitypolicyviolation", (event) => {
                    console.error(`CSP refused ${event.blockedURI} (${event.violatedDirective})`);
                });
            },
            { trainerTestDraws: draws, trainerTestSeed: seed ?? null },
        );
        await page.goto(`${server.url}${program}/`);
        await trainer.WaitRunning();
        return trainer;
    }

    constructor(page, program) {
        this.Page = page;
        this.Program = program;
        this.Problems = [];
        page.on("pageerror", (error) => this.Problems.push(`page error: ${error.message}`));
        page.on("console", (message) => {
            if (message.type() === "error" || message.type() === "warning") {
                this.Problems.push(`console ${message.type()}: ${message.text()}`);
            }
        });
        page.on("requestfailed", (request) => this.Problems.push(`request failed: ${request.url()}`));
        page.on("request", (request) => {
            if (!request.url().startsWith("http://127.0.0.1:")) {
                this.Problems.push(`request beyond the site: ${request.url()}`);
            }
        });
    }

    async WaitRunning() {
        await this.Page.waitForSelector("html[data-state=running]", { timeout: 15000 });
    }

    Control(name) {
        return this.Page.locator(`[data-name="${name}"]`);
    }

    // A click of the pointer in the middle of the control, as a pupil's: whatever lies on top
    // there, a key inside a frame or an open box's backdrop, takes it. Returns the name of the
    // control that took it.
    async Click(name) {
        const [x, y, hit] = await this.Page.evaluate((aimed) => {
            const element = document.querySelector(`[data-name="${aimed}"]`);
            if (!element) {
                throw new Error(`no control ${aimed}`);
            }
            const box = element.getBoundingClientRect();
            const [left, top] = [box.left + box.width / 2, box.top + box.height / 2];
            return [left, top, document.elementFromPoint(left, top)?.closest("[data-name]")?.dataset.name ?? ""];
        }, name);
        await this.Page.mouse.click(x, y);
        return hit;
    }

    // The test module's answers, from the module that the page runs.
    async Test(call, ...args) {
        return this.Page.evaluate(
            ([name, values]) => {
                const module = globalThis.trainerTestModule;
                const types = values.map((value) => (typeof value === "number" ? "number" : "string"));
                return JSON.parse(module.ccall(name, "string", types, values));
            },
            [call, args],
        );
    }

    // The names of a step's keys, as the form knows them.
    async Keys() {
        this.KeyTable ??= await this.Test("TrainerTestKeys");
        return this.KeyTable;
    }

    async Type(step, digits) {
        const keys = (await this.Keys())[step - 1];
        for (const digit of digits) {
            await this.Click(keys.digits[Number(digit)]);
        }
    }

    async Check(step) {
        await this.Click((await this.Keys())[step - 1].check);
    }

    async Clear(step) {
        await this.Click((await this.Keys())[step - 1].clear);
    }

    // Types and checks each step's answer in turn: the common denominator, the two multipliers,
    // the result numerator.
    async Answer(answers) {
        for (const [index, answer] of answers.entries()) {
            await this.Type(index + 1, answer);
            await this.Check(index + 1);
        }
    }

    // What every control shows: place and size within the window, text, colour, whether shown.
    async Shown() {
        return this.Page.evaluate(() => {
            const stage = document.querySelector(".stage");
            const scale = stage.getBoundingClientRect().width / stage.offsetWidth;
            const origin = stage.getBoundingClientRect();
            const shown = {};
            for (const element of stage.querySelectorAll("[data-name]")) {
                const box = element.getBoundingClientRect();
                const parent = element.parentElement.closest("[data-name]");
                const textOf = element.querySelector(":scope > .shown") ?? element.querySelector(":scope > .caption") ?? element;
                const rendered = element.checkVisibility({ visibilityProperty: true });
                shown[element.dataset.name] = {
                    kind: element.classList[1],
                    // Within the parent control, in the window's own pixels, as the model places it.
                    // A control not drawn has no layout; where the page has put it is its style's.
                    box: rendered
                        ? { left: element.offsetLeft, top: element.offsetTop, width: element.offsetWidth, height: element.offsetHeight }
                        : Object.fromEntries(["left", "top", "width", "height"].map((side) => [side, parseFloat(element.style[side])])),
                    left: (box.left - origin.left) / scale,
                    top: (box.top - origin.top) / scale,
                    width: box.width / scale,
                    height: box.height / scale,
                    parent: parent?.dataset.name ?? "",
                    text: element.tagName === "IMG" ? "" : textOf.textContent,
                    color: getComputedStyle(textOf).color,
                    visible: !element.hidden,
                    rendered,
                };
            }
            return shown;
        });
    }

    async Text(name) {
        return (await this.Shown())[name].text;
    }

    // The open box, if any: title, text, kind (an error box shows the error icon), buttons.
    async Box() {
        return this.Page.evaluate(() => {
            const dialog = document.querySelector("dialog.box");
            if (!dialog?.open) {
                return null;
            }
            return {
                title: dialog.querySelector(".box-title").textContent,
                text: dialog.querySelector(".box-text").textContent,
                error: !dialog.querySelector(".box-icon").hidden,
                buttons: [...dialog.querySelectorAll("button")].map((button) => button.textContent),
                modal: dialog.matches(":modal"),
            };
        });
    }

    async CloseBox() {
        await this.Page.locator("dialog.box button.box-ok").click();
    }

    async Close() {
        await this.Page.close();
    }
}
