// An element made and put in place in one call, as the pages that draw from the module's replies
// build their documents, and a file of theirs saved as a download.
// @ts-check

/**
 * @param {string} tag
 * @param {string} className
 * @param {Element | null} parent
 * @param {string} [text]
 */
export function Element(tag, className, parent, text) {
    const element = document.createElement(tag);
    if (className) element.className = className;
    if (text !== undefined) element.textContent = text;
    parent?.append(element);
    return element;
}

// A browser reads a download's blob after the click has returned, in its own time: the address
// is kept for a while (40 s, time enough for a busy machine to start the file) rather than let go
// at once.
const kBlobKeptMs = 40000;

/**
 * Saves `blob` where the browser saves downloads, under `name`.
 * @param {Blob} blob
 * @param {string} name
 */
export function SaveFile(blob, name) {
    const link = /** @type {HTMLAnchorElement} */ (document.createElement("a"));
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), kBlobKeptMs);
}
