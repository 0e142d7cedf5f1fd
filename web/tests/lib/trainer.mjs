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

import { TellCannot } from "./engine-page.mjs";
import { kEngine } from "./engines.mjs";
import { ParseKeys } from "./keys.mjs";

export const kSourceRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
export const kSite = process.env.TRAINER_SITE ?? path.join(kSourceRoot, "build-web/site");
// The browser edition's build folder: the design's facts (site-facts.json) and the font tables.
export const kWebBuild = process.env.TRAINER_WEB_BUILD ?? path.join(kSourceRoot, "build-web/web");
export const kTestModule =
    process.env.TRAINER_TEST_MODULE ?? path.join(kSourceRoot, "build-web/web/tests/module/overlay");
export const kPrograms = ["sumtrainer", "difftrainer"];
export const kOperationOf = { sumtrainer: "opAdd", difftrainer: "opSubtract" };

// The promise's value, or an error naming what was waited for once `milliseconds` have gone by.
export async function Within(promise, milliseconds, awaited) {
    let timer;
    const late = new Promise((_, reject) => {
        timer = setTimeout(
            () => reject(new Error(`waited ${milliseconds} ms for ${awaited}`)),
            milliseconds,
        );
    });
    try {
        return await Promise.race([promise, late]);
    } finally {
        clearTimeout(timer);
    }
}

// Serves the site, with the test module in place of the shipped one when `testModule` is set,
// or with the files of another folder added (`overlay`).
export async function StartServer({ testModule = false, overlay } = {}) {
    const args = [path.join(kSourceRoot, "web/tools/serve"), kSite, "--port", "0"];
    if (testModule || overlay) {
        args.push("--overlay", overlay ?? kTestModule);
    }
    const server = spawn("/usr/bin/python3", args, { stdio: ["ignore", "pipe", "inherit"] });
    const lines = createInterface({ input: server.stdout });
    const [address] = await Within(
        Promise.race([
            once(lines, "line"),
            once(server, "exit").then(([code]) => {
                throw new Error(
                    `the site's server ended (status ${code}) before it told its address`,
                );
            }),
        ]),
        15000,
        "the site's server to tell its address",
    );
    return {
        url: address.trim(),
        async stop() {
            if (server.exitCode === null && server.signalCode === null) {
                server.kill("SIGTERM");
                await Within(once(server, "exit"), 15000, "the site's server to end");
            }
        },
    };
}

// A program's page, opened and started; every page error, console error and refused request is
// kept for the test to check.
export class TTrainerPage {
    // `draws` are the module's draws as they are asked for; `tasks`, [n1, d1, n2, d2] each, are
    // posed by the draws the core's rule gives (the test module's TestDraws.cpp).
    static async Open(context, server, program, { draws = [], tasks = [], seed, viewport } = {}) {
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
            {
                trainerTestDraws: draws,
                trainerTestTasks: tasks.flat(),
                trainerTestSeed: seed ?? null,
            },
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
        page.on("requestfailed", (request) =>
            this.Problems.push(`request failed: ${request.url()}`),
        );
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
            return [
                left,
                top,
                document.elementFromPoint(left, top)?.closest("[data-name]")?.dataset.name ?? "",
            ];
        }, name);
        await this.Page.mouse.click(x, y);
        return hit;
    }

    // The test module's answers, from the module that the page runs.
    async Test(call, ...args) {
        return this.Page.evaluate(
            ([name, values]) => {
                const module = globalThis.trainerTestModule;
                const types = values.map((value) =>
                    typeof value === "number" ? "number" : "string",
                );
                return JSON.parse(module.ccall(name, "string", types, values));
            },
            [call, args],
        );
    }

    // Every control as the model holds it: its kind and where it stands (TrainerTestControls).
    async ModelControls() {
        const controls = await this.Test("TrainerTestControls");
        return controls.map(({ design, state }) => ({ kind: design.kind, ...state }));
    }

    // The boxes' title, as the module tells it.
    async Title() {
        return this.Test("TrainerTestTitle");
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

    // The system's texts the tests look for, from the core's constants (TrainerTestTexts).
    async Texts() {
        this.TextTable ??= await this.Test("TrainerTestTexts");
        return this.TextTable;
    }

    // The names of "next", "reset" and "close", as the form knows them.
    async Commands() {
        this.CommandTable ??= await this.Test("TrainerTestCommands");
        return this.CommandTable;
    }

    // Clicks the keys of a sequence in the tests' one notation (lib/keys.mjs), calling `after`
    // with each key's token once it is clicked.
    async Press(sequence, after = async () => {}) {
        for (const key of ParseKeys(sequence)) {
            if (key.deed === "digits") await this.Type(key.step, key.digits);
            else if (key.deed === "check") await this.Check(key.step);
            else if (key.deed === "clear") await this.Clear(key.step);
            else await this.Click((await this.Commands())[key.deed]);
            await after(key.token);
        }
    }

    // Types and checks each step's answer in turn: the common denominator, the two multipliers,
    // the result numerator.
    async Answer(answers) {
        for (const [index, answer] of answers.entries()) {
            await this.Type(index + 1, answer);
            await this.Check(index + 1);
        }
    }

    // Clicks a run of keys in the tests' one notation, as Press does; a box that a check opens is
    // closed with its OK before the next key.
    async Run(sequence) {
        await this.Press(sequence, async (token) => {
            if (token.endsWith(":check") && (await this.Box())) {
                await this.CloseBox();
            }
        });
    }

    // What every control shows: place and size within the window, text, colour, whether shown.
    async Shown() {
        return this.Page.evaluate(() => {
            const stage = document.querySelector(".stage");
            const scale = stage.getBoundingClientRect().width / stage.offsetWidth;
            const origin = stage.getBoundingClientRect();
            const thousandths = (length) => Math.round(length * 1000) / 1000;
            const shown = {};
            for (const element of stage.querySelectorAll("[data-name]")) {
                const box = element.getBoundingClientRect();
                const parent = element.parentElement.closest("[data-name]");
                const textOf =
                    element.querySelector(":scope > .shown") ??
                    element.querySelector(":scope > .caption") ??
                    element;
                const rendered = element.checkVisibility({ visibilityProperty: true });
                shown[element.dataset.name] = {
                    kind: element.classList[1],
                    // Within the parent control, in the window's own pixels, as the model places it.
                    // A control not drawn has no layout; where the page has put it is its style's.
                    box: rendered
                        ? {
                              left: element.offsetLeft,
                              top: element.offsetTop,
                              width: element.offsetWidth,
                              height: element.offsetHeight,
                          }
                        : Object.fromEntries(
                              ["left", "top", "width", "height"].map((side) => [
                                  side,
                                  parseFloat(element.style[side]),
                              ]),
                          ),
                    // In the window's pixels, to a thousandth: a scaled window's boxes come back with
                    // the float noise of the scale (WebKit's differ in the fifth decimal from one
                    // reading to the next).
                    left: thousandths((box.left - origin.left) / scale),
                    top: thousandths((box.top - origin.top) / scale),
                    width: thousandths(box.width / scale),
                    height: thousandths(box.height / scale),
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

    // What a screen reader is told of every control, from the browser's own accessibility tree:
    // a control's accessible name, then the texts within it that are not hidden from the reader
    // and belong to no control inside it (a frame's caption, read again, would be one); a key or
    // a picture, whose insides are no reader's, by its name alone.
    async Spoken() {
        if (kEngine !== "chromium") {
            TellCannot(
                kEngine,
                "give its accessibility tree to the test (only Chromium's DevTools protocol does): spoken names are compared in Chromium",
            );
            return null;
        }
        const session = await this.Page.context().newCDPSession(this.Page);
        try {
            const { nodes } = await session.send("Accessibility.getFullAXTree");
            const byId = new Map(nodes.map((node) => [node.nodeId, node]));
            const byElement = new Map(
                nodes
                    .filter((node) => node.backendDOMNodeId)
                    .map((node) => [node.backendDOMNodeId, node]),
            );
            const { root } = await session.send("DOM.getDocument", { depth: 0 });
            const { nodeIds } = await session.send("DOM.querySelectorAll", {
                nodeId: root.nodeId,
                selector: ".stage [data-name]",
            });
            const controls = new Map();
            for (const nodeId of nodeIds) {
                const { node } = await session.send("DOM.describeNode", { nodeId });
                controls.set(
                    node.backendNodeId,
                    node.attributes[node.attributes.indexOf("data-name") + 1],
                );
            }
            // The texts a reader is given within a node, short of the controls inside it.
            const read = (node, top) => {
                if (node.role?.value === "StaticText")
                    return node.ignored ? [] : [node.name?.value ?? ""];
                if (node !== top && controls.has(node.backendDOMNodeId)) return [];
                return (node.childIds ?? []).flatMap((id) =>
                    byId.has(id) ? read(byId.get(id), top) : [],
                );
            };
            const spoken = {};
            for (const [element, name] of controls) {
                const accessible = byElement.get(element);
                const own = accessible?.name?.value ?? "";
                const inside =
                    !accessible || ["button", "img", "image"].includes(accessible.role?.value)
                        ? []
                        : read(accessible, accessible);
                spoken[name] = [own, inside.join("")].filter(Boolean).join(" ");
            }
            return spoken;
        } finally {
            await session.detach();
        }
    }

    // The font each control draws its text in: the first family the browser is given and the
    // pixel size.
    async Fonts() {
        return this.Page.evaluate(() => {
            const fonts = {};
            for (const element of document.querySelectorAll(".stage [data-name]")) {
                const drawn =
                    element.querySelector(":scope > .shown") ??
                    element.querySelector(":scope > .caption") ??
                    element;
                const style = getComputedStyle(drawn);
                fonts[element.dataset.name] = {
                    family: style.fontFamily.split(",")[0].replaceAll('"', "").trim(),
                    size: parseFloat(style.fontSize),
                };
            }
            return fonts;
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
