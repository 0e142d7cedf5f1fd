// The browser's view of the trainer's form. It builds the controls from the design that the
// WebAssembly module hands over, measures text for the module's layout, forwards each click to the
// module by the control's name and shows what the module says changed, with any message in a
// modal box. Every rule of the task, of a label's size and of the board's layout is the module's;
// this file only creates, moves, colours and shows elements. What the module hands over is
// described once, in web/bindings/seam.d.ts, and this file is type-checked against it; it calls
// the module through calls.js, made from the module's exports.list. A reply it cannot show (a
// control the design lacks), like a call the module refuses, stops the trainer with the reason.
// @ts-check
/** @typedef {import("./seam").TDesign} TDesign */
/** @typedef {import("./seam").TControlDesign} TControlDesign */
/** @typedef {import("./seam").TOutcome} TOutcome */
/** @typedef {import("./seam").TControlState} TControlState */
import { kFontMetrics } from "./metrics.js";
import { TrainerClick, TrainerCreate, TrainerStart } from "./calls.js";
import { TStartError } from "./start-error.js";
import { InstantiateModule } from "./module-load.js";
import createTrainer from "./trainer.js";

const kModule = "../app/trainer.wasm";

export { TStartError };

function CreateModule(settings) {
    let refuse;
    const refused = new Promise((_, reject) => (refuse = reject));
    const instantiateWasm = (imports, receive) => {
        InstantiateModule(imports, kModule).then(receive, refuse);
        return {};
    };
    return Promise.race([createTrainer({ ...settings, instantiateWasm }), refused]);
}

// Where the browser's glyphs, drawn from outlines without the desktop's hinting, fall a pixel off
// the desktop's in the same box, by kind, font and size: the texts are moved by so many pixels
// (right, down) to meet them. Measured by the ink of every text against the desktop's
// (web/tests/places.test.mjs).
const kInkShifts = {
    "label Liberation Sans 19": [0, -1],
    "label Liberation Serif 27": [0, -1],
    "button Liberation Sans 15": [0, -1],
    "button Liberation Sans 19": [-1, 0],
    "frame Liberation Sans 16": [-1, 0],
};

// The width of a key's border, as style.css draws it (.button).
const kKeyBorder = 1;

// The width of a text as the desktop measures it: FreeType's hinted advance of each character,
// made from the same fonts when the site was built. A character the table lacks is measured on a
// canvas.
export class TTextMeasure {
    constructor() {
        this.Styles = new Map();
        /** @type {CanvasRenderingContext2D | null} */
        this.Canvas = null;
    }

    // The table of a font at a size, each character's index in it and the text's hinted width,
    // or null when the table lacks the size or a character.
    Table(text, family, size) {
        const metrics = kFontMetrics[family];
        const atSize = metrics?.sizes[size];
        const indices = atSize
            ? [...text].map((character) => metrics.characters.indexOf(character))
            : [-1];
        if (indices.includes(-1)) {
            return null;
        }
        const width = indices.reduce((sum, index) => sum + atSize.advances[index], 0);
        return { metrics, atSize, indices, width };
    }

    Measure(text, family, size) {
        const table = this.Table(text, family, size);
        if (table) {
            return { width: table.width, height: table.atSize.height };
        }
        const drawn = this.Drawn(text, family, size);
        return {
            width: Math.round(drawn.width),
            height: Math.round(drawn.fontBoundingBoxAscent + drawn.fontBoundingBoxDescent),
        };
    }

    // The text as this browser draws it: a canvas lays it out as the page does.
    Drawn(text, family, size) {
        this.Canvas ??= document.createElement("canvas").getContext("2d");
        this.Canvas.font = `${size}px "${family}"`;
        return this.Canvas.measureText(text);
    }

    // A browser draws each glyph at its own advance: most at the font's unhinted one, WebKitGTK at
    // a hinted one of its own; spreading the difference from the desktop's width over the
    // characters puts the drawn text where the desktop draws it. The line height puts the baseline
    // at the desktop's ascent below the top; the browser rounds the font's ascender and descender.
    TextStyle(text, family, size) {
        const key = `${size}px ${family}|${text}`;
        let style = this.Styles.get(key);
        if (!style) {
            style = this.MeasureTextStyle(text || " ", family, size);
            this.Styles.set(key, style);
        }
        return style;
    }

    MeasureTextStyle(text, family, size) {
        const table = this.Table(text, family, size);
        if (!table) {
            return { letterSpacing: "", lineHeight: "" };
        }
        const { metrics, atSize, indices, width } = table;
        const { unitsPerEm, ascender, descender } = metrics;
        const spacing = (width - this.Drawn(text, family, size).width) / indices.length;
        const ascent = Math.round((ascender * size) / unitsPerEm);
        const descent = Math.round((-descender * size) / unitsPerEm);
        return {
            letterSpacing: `${spacing.toFixed(3)}px`,
            lineHeight: `${2 * atSize.ascent - ascent + descent}px`,
        };
    }
}

// The board's picture, which the page carries (see web/tools/make-pages), stretched to the
// control's box as the desktop stretches its picture.
function BoardDrawing() {
    const template = /** @type {HTMLTemplateElement} */ (document.getElementById("board"));
    const drawing = /** @type {SVGSVGElement} */ (
        template.content.firstElementChild?.cloneNode(true)
    );
    drawing.setAttribute("width", "100%");
    drawing.setAttribute("height", "100%");
    drawing.setAttribute("preserveAspectRatio", "none");
    drawing.setAttribute("aria-hidden", "true");
    return drawing;
}

function Element(tag, className, parent) {
    const element = document.createElement(tag);
    if (className) {
        element.className = className;
    }
    parent?.append(element);
    return element;
}

// The message box and the error box: modal, titled with the application's title, one OK button.
class TBoxes {
    constructor(title) {
        this.Dialog = Element("dialog", "box", document.body);
        this.Dialog.setAttribute("aria-labelledby", "box-title");
        this.Dialog.setAttribute("aria-describedby", "box-text");
        const head = Element("div", "box-title", this.Dialog);
        head.id = "box-title";
        head.textContent = title;
        const body = Element("div", "box-body", this.Dialog);
        this.Icon = Element("span", "box-icon", body);
        this.Icon.setAttribute("aria-hidden", "true");
        this.Text = Element("p", "box-text", body);
        this.Text.id = "box-text";
        const buttons = Element("div", "box-buttons", this.Dialog);
        this.Ok = Element("button", "box-ok", buttons);
        this.Ok.type = "button";
        this.Ok.textContent = "OK";
        this.Ok.addEventListener("click", () => this.Dialog.close());
        // As the desktop's box closes on Return wherever one clicked in it: a click on its text or
        // its backdrop takes the focus from the button, and the keys still close it.
        document.addEventListener("keydown", (event) => {
            if (this.Open && (event.key === "Enter" || event.key === " ")) {
                event.preventDefault();
                this.Dialog.close();
            }
        });
        // Escape closes it by the browser's own rule, as a cancel, and the box's promise is kept.
    }

    get Open() {
        return this.Dialog.open;
    }

    Show(kind, text) {
        this.Dialog.dataset.kind = kind;
        this.Dialog.setAttribute("role", kind === "error" ? "alertdialog" : "dialog");
        this.Icon.hidden = kind !== "error";
        this.Text.textContent = text;
        this.Dialog.showModal();
        this.Ok.focus();
        return new Promise((resolve) =>
            this.Dialog.addEventListener("close", resolve, { once: true }),
        );
    }
}

// One control of the form as the page shows it.
class TControl {
    /**
     * @param {TControlDesign} design
     * @param {HTMLElement} parent
     * @param {TTextMeasure} measure
     */
    constructor(design, parent, measure) {
        this.Design = design;
        this.Measure = measure;
        this.Element = Element(
            design.kind === "button" ? "button" : "div",
            `control ${design.kind}`,
            parent,
        );
        this.Element.dataset.name = design.name;
        this.Inner = this.Element;
        this.Style = { fontFamily: `"${design.family}"`, fontSize: `${design.size}px` };
        switch (design.kind) {
            case "frame":
                this.Element.setAttribute("role", "group");
                this.Caption = Element("div", "caption", this.Element);
                this.Caption.id = `caption-${design.name}`;
                this.Caption.setAttribute("aria-hidden", "true");
                this.Element.setAttribute("aria-label", design.spoken);
                this.Inner = Element("div", "inside", this.Element);
                break;
            case "image":
                this.Element.setAttribute("role", "img");
                this.Element.setAttribute("aria-label", design.spoken);
                this.Element.append(BoardDrawing());
                break;
            case "shape":
                this.Element.setAttribute("role", "img");
                this.Element.setAttribute("aria-label", design.spoken);
                this.Element.classList.add(design.shape);
                this.Element.style.borderColor = design.pen;
                break;
            case "button":
                this.Element.type = "button";
                // Keys never take the keyboard's focus (nor does a pointer's press give it them:
                // the stage keeps the press to itself).
                this.Element.tabIndex = -1;
                this.Element.setAttribute("aria-label", design.spoken);
                // Beside the text's own shift (ShiftInk), CentreKeyLine adds a pixel at times.
                this.KeyPadding = { top: 0, bottom: 0 };
                break;
            case "label":
                this.Element.classList.add(
                    design.align,
                    design.transparent ? "transparent" : "opaque",
                );
                this.Shown = Element("span", "shown", this.Element);
                this.Shown.setAttribute("aria-hidden", "true");
                // The bench times the first task by when its texts are painted.
                this.Shown.setAttribute("elementtiming", design.name);
                this.Spoken = Element("span", "spoken", this.Element);
                break;
        }
        Object.assign(this.Element.style, this.Style);
        this.ShiftInk(kInkShifts[`${design.kind} ${design.family} ${design.size}`]);
        // Placed and filled by the first outcome, which brings every control.
        this.State = {};
    }

    // Moves the drawn text by [right, down] pixels, its box staying where it is: a label's or a
    // frame's text itself; a key's centred text by padding one side twice as much.
    ShiftInk(shift) {
        if (!shift) {
            return;
        }
        const [right, down] = shift;
        const text = this.Shown ?? this.Caption;
        if (text) {
            text.style.translate = `${right}px ${down}px`;
            return;
        }
        this.KeyPadding = { top: Math.max(0, 2 * down), bottom: Math.max(0, -2 * down) };
        Object.assign(this.Element.style, {
            paddingLeft: `${Math.max(0, 2 * right)}px`,
            paddingRight: `${Math.max(0, -2 * right)}px`,
            paddingBottom: `${this.KeyPadding.bottom}px`,
        });
    }

    // A key's line centred in a box whose inner height is an odd number of pixels more or less
    // than the line's would start on a half pixel, which each engine rounds its own way (Firefox
    // draws "проверка" in Liberation Sans 15 a pixel higher than Chromium there): a pixel more
    // above the line puts it on a whole pixel, the lower of the two, as Chromium draws it.
    CentreKeyLine(height) {
        const line = Number.parseFloat(this.Element.style.lineHeight);
        const inner = height - 2 * kKeyBorder - this.KeyPadding.top - this.KeyPadding.bottom;
        const odd = Number.isFinite(line) && Math.abs(inner - line) % 2 === 1 ? 1 : 0;
        this.Element.style.paddingTop = `${this.KeyPadding.top + odd}px`;
    }

    /** @param {TControlState} state */
    Show(state) {
        const style = this.Element.style;
        const previous = this.State;
        if (state.left !== previous.left) style.left = `${state.left}px`;
        if (state.top !== previous.top) style.top = `${state.top}px`;
        if (state.width !== previous.width) {
            style.width = `${state.width}px`;
            // A shape of width 0 shows nothing, not even its outline.
            this.Element.classList.toggle("empty", state.width <= 0);
        }
        if (state.height !== previous.height) style.height = `${state.height}px`;
        if (state.visible !== previous.visible) this.Element.hidden = !state.visible;
        if (state.color !== previous.color) style.color = state.color;
        if (state.text !== previous.text) this.ShowText(state.text);
        if (
            this.Design.kind === "button" &&
            (state.text !== previous.text || state.height !== previous.height)
        ) {
            this.CentreKeyLine(state.height);
        }
        if (this.Spoken && state.spoken !== previous.spoken)
            this.Spoken.textContent = state.spoken ?? "";
        this.State = { ...state };
    }

    ShowText(text) {
        const { family, size } = this.Design;
        switch (this.Design.kind) {
            case "frame":
                this.Caption.textContent = text;
                Object.assign(this.Caption.style, this.Measure.TextStyle(text, family, size));
                break;
            case "button":
                this.Element.textContent = text;
                Object.assign(this.Element.style, this.Measure.TextStyle(text, family, size));
                break;
            case "label": {
                this.Shown.textContent = text;
                Object.assign(this.Shown.style, this.Measure.TextStyle(text, family, size));
                break;
            }
            default:
                break;
        }
    }
}

// The trainer on a page: the form built in `screen`, running until "Закрыть".
// Below this many CSS pixels a key is uncomfortable to hit with a finger: a screen held upright
// that gives the keys less (a phone, a tablet, where the window's width limits it) asks to be
// turned, which gives them more.
const kComfortableTap = 24;
// The height a line of the page's own (the lesson's report's link) takes under the window. It
// takes no height from the window: where the screen leaves less than this under a window that
// fills it, the line stands in the margin beside the window instead.
const kLineUnderWindow = 32;

export class TTrainerView {
    static async Create(screen, { operation, onClose, onFailure }) {
        const measure = new TTextMeasure();
        // The layout measures from the table; the fonts are needed only to draw, so they load
        // while the module compiles.
        const [module] = await Promise.all([
            CreateModule({
                measureText: (text, family, size) => measure.Measure(text, family, size),
            }),
            ...Object.keys(kFontMetrics).map((family) => document.fonts.load(`16px "${family}"`)),
        ]);
        return new TTrainerView(screen, module, measure, { operation, onClose, onFailure });
    }

    /**
     * @param {HTMLElement} screen
     * @param {import("./trainer").TTrainerModule} module
     * @param {TTextMeasure} measure
     * @param {{ operation?: string, onClose?: () => void, onFailure?: (error: Error) => void }} hooks
     */
    constructor(screen, module, measure, { operation, onClose, onFailure }) {
        this.Module = module;
        this.OnClose = onClose;
        this.OnFailure = onFailure;
        // The page's operation by its name; the module refuses one it does not know.
        const design = TrainerCreate(module, operation ?? "");
        // The module titles the boxes by the desktop's rule.
        this.Boxes = new TBoxes(design.title);
        this.Window = Element("div", "window", screen);
        this.Stage = Element("div", "stage", this.Window);
        this.Stage.style.width = `${design.width}px`;
        this.Stage.style.height = `${design.height}px`;
        Object.assign(this.Stage.style, {
            fontFamily: `"${design.font.family}"`,
            fontSize: `${design.font.size}px`,
        });
        this.Controls = new Map();
        for (const control of design.controls) {
            const parent = control.parent ? this.Control(control.parent).Inner : this.Stage;
            this.Controls.set(control.name, new TControl(control, parent, measure));
        }
        // One listener for every key and button: each is known by its name.
        const button = (event) => event.target.closest?.("button.control");
        this.Stage.addEventListener("mousedown", (event) => {
            if (button(event)) event.preventDefault();
        });
        // No browser menu on the window, by right click or long press: it is a program's window.
        this.Window.addEventListener("contextmenu", (event) => event.preventDefault());
        this.Stage.addEventListener("click", (event) => {
            const pressed = button(event);
            if (pressed) this.Click(pressed.dataset.name);
        });
        this.Size = { width: design.width, height: design.height };
        // The smallest key sets how small the window may be drawn before a finger misses; the
        // start places every control.
        const placed = TrainerStart(module);
        const buttons = new Set(
            design.controls
                .filter((control) => control.kind === "button")
                .map((control) => control.name),
        );
        this.SmallestKey = Math.min(
            ...placed.controls
                .filter((state) => buttons.has(state.name))
                .map((state) => Math.min(state.width, state.height)),
        );
        this.TurnHint = Element("p", "turn-hint", screen);
        this.TurnHint.textContent =
            "Поверни телефон боком: так кнопки станут больше и по ним будет легче попадать.";
        this.Fit = () => this.FitToScreen();
        window.addEventListener("resize", this.Fit);
        this.FitToScreen();
        try {
            void this.Apply(placed);
        } catch (error) {
            this.Leave();
            throw error;
        }
    }

    // The control of the design so named; a name the design lacks is an error that names it.
    Control(name) {
        const control = this.Controls.get(name);
        if (!control) {
            throw new TStartError(`модуль называет элемент «${name}», которого в форме нет`);
        }
        return control;
    }

    // The whole window fills the screen it is given, larger or smaller than itself, keeping its
    // proportions: on a tablet its keys grow to a finger's size. It stands on whole pixels,
    // where its lines and letters are drawn sharp. A screen held upright that would make the
    // keys smaller than a finger's comfort shows, above the window, a request to turn it.
    FitToScreen() {
        const scale = Math.min(
            window.innerWidth / this.Size.width,
            window.innerHeight / this.Size.height,
        );
        const width = this.Size.width * scale;
        const height = this.Size.height * scale;
        const under = window.innerHeight - height >= kLineUnderWindow;
        const room = under ? window.innerHeight - kLineUnderWindow : window.innerHeight;
        this.Stage.style.transform = scale === 1 ? "" : `scale(${scale})`;
        this.TurnHint.hidden = !(
            window.innerHeight > window.innerWidth && this.SmallestKey * scale < kComfortableTap
        );
        // On whole device pixels, whatever the ratio of device pixels to the page's.
        const ratio = window.devicePixelRatio || 1;
        const whole = (length) => Math.floor(length * ratio) / ratio;
        const left = whole((window.innerWidth - width) / 2);
        const top = whole((room - height) / 2);
        Object.assign(this.Window.style, {
            width: `${width}px`,
            height: `${height}px`,
            left: `${left}px`,
            top: `${top}px`,
        });
        const parent = this.Window.parentElement;
        if (parent) {
            parent.dataset.lineRoom = under ? "under" : "beside";
            parent.style.setProperty("--under-window", `${top + height}px`);
            parent.style.setProperty("--beside-window", `${left + width}px`);
        }
    }

    Click(name) {
        if (this.Boxes.Open || this.Closed) {
            return;
        }
        const started = performance.now();
        try {
            // The boxes of the outcome stay open after the handler; the page takes no click
            // meanwhile.
            void this.Apply(TrainerClick(this.Module, name));
        } catch (error) {
            this.Fail(error);
            return;
        }
        // Style and layout of what changed, as the next frame paints it.
        void this.Stage.offsetHeight;
        // Timed for whoever observes (the bench), and not kept: a long lesson would fill the
        // page's timeline with one entry per click.
        performance.measure("click", { start: started, detail: name });
        performance.clearMeasures("click");
    }

    // Shows what changed at once, every control found before any is changed; then the boxes in
    // turn, which the returned promise waits for.
    /** @param {TOutcome} outcome */
    Apply(outcome) {
        const changed = outcome.controls.map((state) => ({
            control: this.Control(state.name),
            state,
        }));
        for (const { control, state } of changed) {
            control.Show(state);
        }
        return this.ShowBoxes(outcome);
    }

    /** @param {TOutcome} outcome */
    async ShowBoxes(outcome) {
        for (const message of outcome.messages) {
            await this.Boxes.Show("message", message);
        }
        if (outcome.error) {
            await this.Boxes.Show("error", outcome.error);
        }
        if (outcome.close) {
            this.Close();
        }
    }

    Close() {
        this.Leave();
        this.OnClose?.();
    }

    // A reply the page cannot show: the trainer stops, and the page says why.
    Fail(error) {
        this.Leave();
        this.OnFailure?.(error);
    }

    Leave() {
        this.Closed = true;
        window.removeEventListener("resize", this.Fit);
        this.Window.remove();
        this.TurnHint.remove();
        this.Boxes.Dialog.remove();
        this.Module = null;
    }
}
