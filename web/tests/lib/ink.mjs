// The ink of the texts on a page: for each text area the desktop's dump names, the bounding box of
// the pixels darker by kInkContrast than the brightest of their row when that text is drawn alone
// on the form, as the dump (window/tests/GeometryDump.cpp) reckons it on the desktop. The page is photographed once for each set of areas that lie clear
// of one another, with every other text, the picture and the shapes made invisible (their places
// kept), so no other ink falls in an area.

// How much darker than the brightest pixel of its row a pixel of text is, as the dump reckons.
const kInkContrast = 128;

// Sets of names whose areas, each grown by a pixel, overlap no other of the same set.
function ClearSets(areas) {
    const sets = [];
    const overlap = (a, b) =>
        a[0] - 1 < b[2] && b[0] - 1 < a[2] && a[1] - 1 < b[3] && b[1] - 1 < a[3];
    for (const [name, area] of Object.entries(areas)) {
        const set = sets.find((names) => names.every((other) => !overlap(area, areas[other])));
        if (set) set.push(name);
        else sets.push([name]);
    }
    return sets;
}

// Shows only the texts of `names` on the page's form (all texts again when `names` is null).
async function ShowOnly(page, names) {
    await page.evaluate((shown) => {
        const visible = shown ? new Set(shown) : null;
        for (const element of document.querySelectorAll(".stage [data-name]")) {
            const text =
                element.querySelector(":scope > .shown") ??
                element.querySelector(":scope > .caption") ??
                (element.tagName === "BUTTON" ? element : null);
            if (text) {
                if (!visible || visible.has(element.dataset.name))
                    text.style.removeProperty("-webkit-text-fill-color");
                else text.style.setProperty("-webkit-text-fill-color", "transparent");
            }
            if (element.matches(".image, .shape")) {
                if (visible) element.style.setProperty("visibility", "hidden");
                else element.style.removeProperty("visibility");
            }
        }
    }, names);
}

// The ink of each area in the picture (a PNG of the form), decoded and read in a blank page.
async function InkIn(decoder, png, areas) {
    return decoder.evaluate(
        async ({ bytes, wanted, contrast }) => {
            const bitmap = await createImageBitmap(
                new Blob([Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0))], {
                    type: "image/png",
                }),
            );
            const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
            const context = canvas.getContext("2d");
            context.drawImage(bitmap, 0, 0);
            const { data, width } = context.getImageData(0, 0, bitmap.width, bitmap.height);
            const inks = {};
            for (const [name, [left, top, right, bottom]] of Object.entries(wanted)) {
                let ink = null;
                // Qt's qGray, as the desktop's dump reckons.
                const gray = (x, y) => {
                    const at = (y * width + x) * 4;
                    return Math.floor((data[at] * 11 + data[at + 1] * 16 + data[at + 2] * 5) / 32);
                };
                for (let y = top; y < bottom; ++y) {
                    let background = 0;
                    for (let x = left; x < right; ++x)
                        background = Math.max(background, gray(x, y));
                    for (let x = left; x < right; ++x) {
                        if (gray(x, y) <= background - contrast) {
                            ink = ink
                                ? [
                                      Math.min(ink[0], x),
                                      Math.min(ink[1], y),
                                      Math.max(ink[2], x + 1),
                                      Math.max(ink[3], y + 1),
                                  ]
                                : [x, y, x + 1, y + 1];
                        }
                    }
                }
                inks[name] = ink;
            }
            return inks;
        },
        { bytes: png.toString("base64"), wanted: areas, contrast: kInkContrast },
    );
}

// { name: [left, top, right, bottom] or null } for every area of `areas` ({ name: [l, t, r, b] }
// in the window's pixels), as the trainer's page draws it now; `decoder` is a blank page.
export async function Inks(trainer, decoder, areas) {
    const page = trainer.Page;
    const inks = {};
    try {
        for (const names of ClearSets(areas)) {
            await ShowOnly(page, names);
            const png = await page
                .locator(".stage")
                .screenshot({ animations: "disabled", caret: "hide" });
            Object.assign(
                inks,
                await InkIn(
                    decoder,
                    png,
                    Object.fromEntries(names.map((name) => [name, areas[name]])),
                ),
            );
        }
    } finally {
        await ShowOnly(page, null);
    }
    return inks;
}
