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

// Firefox reads a download's blob after the click has returned, at a time of its own: the
// address is kept for a while (40 s, as long as a slow disk may take to start the file), or a
// file saved at once may come out empty or not at all.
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
