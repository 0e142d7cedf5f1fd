// Two versions of the site and the ways a school deploys them: whole, or half (the pages of one
// version beside the program of the other), with the files' times as old as a test likes; and
// what a pupil's browser then runs and keeps, read back from the page. The second version is the
// built site with another program.js and another trainer.wasm (a comment more, a custom section
// more), sealed anew by the site's own tool, so every page, the worker and the version change as a
// real new build's would.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import {
    appendFileSync,
    chmodSync,
    cpSync,
    mkdtempSync,
    readdirSync,
    readFileSync,
    rmSync,
    utimesSync,
} from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

import { kSite, kSourceRoot } from "./trainer.mjs";

const kTools = path.join(kSourceRoot, "web/tools");

// The version and the hashed list of files that a site's worker holds.
function Sealed(folder) {
    const worker = readFileSync(path.join(folder, "sw.js"), "utf8");
    return {
        folder,
        version: JSON.parse(worker.match(/^const kVersion = (.*);$/m)[1]),
        files: JSON.parse(worker.match(/^const kFiles = (.*);$/m)[1]),
    };
}

// The address of a file of the site named by its content (app/program.0123456789ab.js).
export function Address(version, plain) {
    const [stem, extension] = plain.split(".");
    const address = Object.keys(version.files).find((file) =>
        new RegExp(`^app/${stem}\\.[0-9a-f]{12}\\.${extension}$`).test(file),
    );
    assert.ok(address, `version ${version.version} has no ${plain}`);
    return address;
}

export function MakeVersions() {
    const root = mkdtempSync(path.join(tmpdir(), "trainer-versions-"));
    const first = path.join(root, "first");
    const second = path.join(root, "second");
    cpSync(kSite, first, { recursive: true });
    cpSync(kSite, second, { recursive: true });
    // Under their plain names, which the sealing takes as the newest content.
    const built = Sealed(first);
    const program = path.join(second, "app/program.js");
    cpSync(path.join(second, Address(built, "program.js")), program);
    appendFileSync(program, "\n// the next build\n");
    const module = path.join(second, "app/trainer.wasm");
    cpSync(path.join(second, Address(built, "trainer.wasm")), module);
    // A custom section (id 0): its name "next", its content one byte.
    appendFileSync(module, Buffer.from([0, 6, 4, ...Buffer.from("next"), 1]));
    execFileSync(path.join(kTools, "seal-site"), [second]);
    execFileSync(path.join(kTools, "compress-site"), [second]);
    const versions = { first: Sealed(first), second: Sealed(second) };
    assert.notEqual(versions.first.version, versions.second.version);
    return { ...versions, remove: () => rmSync(root, { recursive: true, force: true }) };
}

// A version that differs from `version` only by a file the pages do not name by its content
// (app/style.css, a font): made in a folder beside it, sealed anew.
export function Restyled(version) {
    const folder = `${version.folder}-restyled`;
    cpSync(version.folder, folder, { recursive: true });
    appendFileSync(path.join(folder, "app/style.css"), "\n/* the next build */\n");
    execFileSync(path.join(kTools, "seal-site"), [folder]);
    execFileSync(path.join(kTools, "compress-site"), [folder]);
    return Sealed(folder);
}

// A folder that a server serves, readable by a server's workers.
export function ServedFolder() {
    const folder = mkdtempSync(path.join(tmpdir(), "trainer-served-"));
    chmodSync(folder, 0o755);
    return folder;
}

// The pages and the worker are what names a version; the program is the rest.
const IsPage = (file) =>
    file === "sw.js" || /(^|\/)index\.html$/.test(file.replace(/\.(gz|br)$/, ""));

function FilesOf(folder, prefix = "") {
    return readdirSync(path.join(folder, prefix), { withFileTypes: true }).flatMap((entry) =>
        entry.isDirectory()
            ? FilesOf(folder, path.join(prefix, entry.name))
            : [path.join(prefix, entry.name)],
    );
}

// Copies a version into the served folder: every file, or only its pages ("pages") or only the
// rest ("program"); each copied file then `daysOld` days old, as a deploy that keeps the files'
// own times leaves them.
export function Deploy(version, served, { part = "whole", daysOld = 0 } = {}) {
    const when = (Date.now() - daysOld * 86400000) / 1000;
    for (const file of FilesOf(version.folder)) {
        if (part !== "whole" && IsPage(file) !== (part === "pages")) {
            continue;
        }
        const target = path.join(served, file);
        cpSync(path.join(version.folder, file), target);
        utimesSync(target, when, when);
    }
}

// One visit of a pupil: the program's page opened in the pupil's browser, until it runs or says
// in words that it cannot. Returns which version's page ran ("first", "second") or "words" with
// what the page said.
export async function Visit(context, server, versions, { program = "sumtrainer" } = {}) {
    const page = await context.newPage();
    try {
        await page.goto(`${server.url}${program}/`);
        await page.waitForFunction(
            () => {
                const state = document.documentElement.dataset.state;
                const unstarted = document.querySelector(".unstarted");
                return (
                    state === "running" ||
                    state === "failed" ||
                    (unstarted && unstarted.checkVisibility({ visibilityProperty: true }))
                );
            },
            null,
            { timeout: 20000 },
        );
        const shown = await page.evaluate(() => ({
            state: document.documentElement.dataset.state ?? "",
            integrity: document.querySelector("script[type=module]")?.integrity ?? "",
            text: document.body.innerText,
        }));
        if (shown.state !== "running") {
            return { ran: "words", text: shown.text };
        }
        // The pupil stays until the page has asked for its worker, which it does once the first
        // task is painted.
        await page.evaluate(
            () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 100))),
        );
        // The versions' set also carries its `remove`, which is no version.
        const ran = Object.keys(versions).find(
            (name) =>
                versions[name].files &&
                shown.integrity === versions[name].files[Address(versions[name], "program.js")],
        );
        return { ran: ran ?? "unknown", text: shown.text };
    } finally {
        await page.close();
    }
}

// How long a page of the origin that reads the caches may take to open: the worker of its scope
// answers it, and may be busy activating a version, on two busy cores.
const kWatchMs = 60000;

// The cache a trainer's worker keeps a version in, named by the trainer's scope (the address of
// its folder) and the version.
export const CacheName = (version, scope) => `fraction-trainer ${scope} ${version.version}`;

// What the pupil's browser keeps: the names of the caches of the trainer at `scope` and, for the
// one version they should hold, whether every file of it is there with the content its hash
// names (`spare` files, which the program does not need, may be missing). Read from a page of
// the origin that the worker does not answer for.
async function KeptAt(page, version, scope, spare = []) {
    return page.evaluate(
        async ({ name, files, scope, spare }) => {
            const names = (await caches.keys()).filter((cache) =>
                cache.startsWith(`fraction-trainer ${scope} `),
            );
            if (!names.includes(name)) {
                const registration = await navigator.serviceWorker.getRegistration();
                const workers = ["installing", "waiting", "active"].map(
                    (kind) => `${kind}: ${registration?.[kind]?.state ?? "none"}`,
                );
                return { names, whole: false, workers: workers.join(", ") };
            }
            const cache = await caches.open(name);
            const checks = await Promise.all(
                Object.entries(files).map(async ([address, integrity]) => {
                    const kept = await cache.match(new URL(address, scope));
                    if (!kept) return spare.includes(address);
                    const digest = new Uint8Array(
                        await crypto.subtle.digest("SHA-256", await kept.arrayBuffer()),
                    );
                    return `sha256-${btoa(String.fromCharCode(...digest))}` === integrity;
                }),
            );
            const listed = Object.keys(files).filter((address) => !spare.includes(address)).length;
            const count = (await cache.keys()).length;
            const whole =
                checks.every(Boolean) && count >= listed && count <= Object.keys(files).length;
            if (names.length === 1) {
                return { names, whole };
            }
            // More than one: which workers there are, for a failing wait to show.
            const registration = await navigator.serviceWorker.getRegistration(scope);
            const workers = ["installing", "waiting", "active"].map(
                (kind) =>
                    `${kind}: ${registration?.[kind]?.state ?? "none"} ${registration?.[kind]?.scriptURL ?? ""}`,
            );
            return { names, whole, workers: workers.join(", ") };
        },
        {
            name: `fraction-trainer ${scope} ${version.version}`,
            files: version.files,
            scope,
            spare,
        },
    );
}

export async function Kept(context, server, version, { scope = server.url } = {}) {
    const page = await context.newPage();
    try {
        await page.goto(`${server.url}sw.js`, { timeout: kWatchMs });
        return await KeptAt(page, version, scope);
    } finally {
        await page.close();
    }
}

// Waits, bounded, until the browser keeps exactly the given version, whole. One page watches:
// each navigation within the site would put off the browser's own look for a new worker. The
// bound is for two busy cores, where keeping a version (every file fetched, hashed and put) takes
// many times what it takes alone.
export async function KeepsOnly(
    context,
    server,
    version,
    { timeout = 60000, scope = server.url, spare = [] } = {},
) {
    const page = await context.newPage();
    try {
        await page.goto(`${server.url}sw.js`, { timeout: kWatchMs });
        const deadline = Date.now() + timeout;
        let kept;
        do {
            kept = await KeptAt(page, version, scope, spare);
            if (kept.whole && kept.names.length === 1) {
                return kept;
            }
            await new Promise((resolve) => setTimeout(resolve, 200));
        } while (Date.now() < deadline);
        assert.fail(
            `the browser does not keep version ${version.version} alone and whole within ${timeout} ms: ${JSON.stringify(kept)}`,
        );
    } finally {
        await page.close();
    }
}

// The update a returning pupil must get from any server: the first version kept, the second
// deployed (files `daysOld` days old); the first visit after runs one whole version, the second
// runs the new one, and the browser then keeps the new one alone and whole.
// `deployed` runs once the second version is in place (a server starts to fail, a file is taken
// away); `spare` names the files the browser need not keep.
export async function CheckUpdateArrives(
    context,
    server,
    served,
    versions,
    { daysOld = 0, deployed = () => {}, spare = [] } = {},
) {
    Deploy(versions.first, served, { daysOld: daysOld + 1 });
    assert.equal((await Visit(context, server, versions)).ran, "first");
    await KeepsOnly(context, server, versions.first);
    // Once more, so the browser's HTTP cache holds every file of the first version as well.
    assert.equal((await Visit(context, server, versions)).ran, "first");
    Deploy(versions.second, served, { daysOld });
    deployed();
    const between = await Visit(context, server, versions);
    assert.ok(
        ["first", "second"].includes(between.ran),
        `the first visit after the deploy ran ${between.ran}: ${between.text}`,
    );
    await KeepsOnly(context, server, versions.second, { spare });
    assert.equal((await Visit(context, server, versions)).ran, "second");
    assert.equal(
        (await Visit(context, server, versions, { program: "difftrainer" })).ran,
        "second",
    );
}
