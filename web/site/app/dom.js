// An element made and put in place in one call, as the pages that draw from the module's replies
// build their documents.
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
