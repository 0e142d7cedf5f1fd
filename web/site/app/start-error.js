// @ts-check
// A start, or a reply of the module, that failed for a reason the pupil is told in the page's
// words (Russian, from this program); whatever else fails is the browser's, whose own words go to
// the console only.
export class TStartError extends Error {}
