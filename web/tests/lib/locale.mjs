// The locale every browser of the tests and the bench runs in, whatever the caller's is, so that
// a suite says the same on every machine: the pupils' language for what the browser tells the
// page (navigator.language, Accept-Language), and UTF-8 for the names of the files the page saves
// (in the C locale, a caller with no LANG, Chromium cannot write a Cyrillic name and saves the
// report as "download"). C.UTF-8 is in every Debian system (libc-bin), unlike ru_RU.UTF-8.
// Chromium and Firefox are given the language by their own settings; WebKitGTK takes it from the
// locale alone, and so tells the page "C" on every machine.
export const kBrowserLanguage = "ru-RU";

// The environment of a browser's process: the caller's, with the locale set and nothing of the
// caller's own languages left to override it.
export function BrowserEnvironment(base = process.env) {
    const environment = { ...base, LANG: "C.UTF-8", LC_ALL: "C.UTF-8" };
    delete environment.LANGUAGE;
    for (const name of Object.keys(environment)) {
        if (name.startsWith("LC_") && name !== "LC_ALL") delete environment[name];
    }
    return environment;
}
