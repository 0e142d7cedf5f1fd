// The site on a school's network, in the engine TRAINER_ENGINE names: a caching proxy (Debian's
// squid) in front of a server that keeps every file a year, a filter that adds a line to every
// page, a forgotten manifest, a server that fails once for each file, another program and a
// second trainer on the host (each trainer in a folder, offline by its address without the slash
// where the server allows it), a pupil who clicks at once after a deploy, a module of other bytes
// under the module's name, and every page opened from disk.
import assert from "node:assert/strict";
import { cpSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { after, before, describe, test } from "node:test";

import { LaunchChromium } from "./lib/chromium.mjs";
import { kEngine, LaunchBrowser } from "./lib/engines.mjs";
import {
    Address,
    CheckUpdateArrives,
    Deploy,
    Kept,
    KeepsOnly,
    MakeVersions,
    Restyled,
    ServedFolder,
    Visit,
} from "./lib/deploy.mjs";
import { StartApache, StartMeddler, StartNginx, StartSquid, StartStatic } from "./lib/servers.mjs";
import { kSite } from "./lib/trainer.mjs";

const kYear = "public, max-age=31536000, immutable";

let versions;

before(() => {
    versions = MakeVersions();
});

after(() => versions?.remove());

// Things to stop after the test, in the order they were started.
function Stopping(t, ...things) {
    t.after(async () => {
        for (const thing of things.reverse()) await (thing.close ?? thing.stop).call(thing);
    });
}

// A page of the trainer (or the teacher's, "class") opened until it runs, then until the line
// under its window says something; returns that line.
async function NoteOf(context, server, program = "sumtrainer") {
    const page = await context.newPage();
    try {
        await page.goto(`${server.url}${program}/`);
        await page.waitForFunction(
            () => document.querySelector(".update-note")?.textContent,
            null,
            { timeout: 30000 },
        );
        return await page.evaluate(() => ({
            note: document.querySelector(".update-note").textContent,
            state: document.documentElement.dataset.state,
        }));
    } finally {
        await page.close();
    }
}

describe("an update reaches a returning pupil through a school's network, by the second visit", () => {
    const settings = [
        {
            name: "through squid in front of a server that keeps every file a year",
            async start(served) {
                const origin = await StartStatic(served, { cacheControl: kYear });
                const squid = await StartSquid();
                // WebKitGTK's driver reaches its browser on 127.0.0.1, past the proxy.
                const server =
                    kEngine === "webkit"
                        ? {
                              url: origin.url.replace("127.0.0.1", "localhost"),
                              stop: () => origin.stop(),
                          }
                        : origin;
                return { server, others: [squid], proxy: { server: squid.url }, log: squid.log };
            },
        },
        {
            name: "with the manifests missing (a forgotten file, a server with no type for it)",
            async start(served) {
                return { server: await StartStatic(served), others: [] };
            },
            deployed: (served) => {
                for (const program of ["sumtrainer", "difftrainer"]) {
                    for (const suffix of ["", ".gz", ".br"])
                        rmSync(path.join(served, program, `manifest.webmanifest${suffix}`));
                }
            },
            spare: ["sumtrainer/manifest.webmanifest", "difftrainer/manifest.webmanifest"],
        },
        {
            name: "from a server that answers 503 the first time each file is asked for",
            async start(served) {
                const origin = await StartStatic(served);
                const server = await StartMeddler(origin.url);
                return { server, others: [origin] };
            },
            deployed: (served, server) => {
                server.failOnce = true;
            },
        },
    ];
    for (const setting of settings) {
        test(setting.name, async (t) => {
            const served = ServedFolder();
            Deploy(versions.first, served);
            const { server, others, proxy, log } = await setting.start(served);
            const pupil = await LaunchBrowser({ proxy });
            Stopping(t, ...others, server, pupil);
            try {
                await CheckUpdateArrives(pupil, server, served, versions, {
                    deployed: () => setting.deployed?.(served, server),
                    spare: setting.spare,
                });
            } catch (error) {
                throw log ? new Error(`${error.message}\nsquid's log:\n${log()}`) : error;
            }
            if (proxy) {
                // The browser went through the proxy, which passed the look for the new version
                // to the server.
                assert.match(log(), /TCP_MISS\/200 .*\/sw\.js\?/);
                // A newcomer behind the same proxy, which has kept the first version's pages.
                const newcomer = await LaunchBrowser({ proxy });
                t.after(() => newcomer.close());
                assert.notEqual((await Visit(newcomer, server, versions)).ran, "words");
                await KeepsOnly(newcomer, server, versions.second);
                assert.equal((await Visit(newcomer, server, versions)).ran, "second");
            }
        });
    }

    test("an update of the stylesheet alone is a version of its own, kept whole", async (t) => {
        const served = ServedFolder();
        Deploy(versions.first, served);
        const server = await StartStatic(served, { cacheControl: kYear });
        const pupil = await LaunchBrowser();
        Stopping(t, server, pupil);
        const restyled = Restyled(versions.first);
        t.after(() => rmSync(restyled.folder, { recursive: true, force: true }));
        assert.notEqual(restyled.version, versions.first.version);
        Deploy(versions.first, served);
        assert.equal((await Visit(pupil, server, versions)).ran, "first");
        await KeepsOnly(pupil, server, versions.first);
        Deploy(restyled, served);
        assert.equal((await Visit(pupil, server, versions)).ran, "first");
        await KeepsOnly(pupil, server, restyled);
        assert.equal((await Visit(pupil, server, versions)).ran, "first");
    });
});

test("a filter that adds a line to every page: the kept version runs, and the pupil is told why the new one is not kept", async (t) => {
    const served = ServedFolder();
    const origin = await StartStatic(served);
    const filter = await StartMeddler(origin.url);
    const pupil = await LaunchBrowser();
    Stopping(t, origin, filter, pupil);
    Deploy(versions.first, served);
    assert.equal((await Visit(pupil, filter, versions)).ran, "first");
    await KeepsOnly(pupil, filter, versions.first);

    Deploy(versions.second, served);
    filter.alterPages = true;
    const returning = await NoteOf(pupil, filter);
    assert.equal(returning.state, "running");
    assert.match(
        returning.note,
        new RegExp(
            `Работает версия ${versions.first.version}; новую версию ${versions.second.version} получить не удалось`,
        ),
    );
    assert.match(returning.note, /изменёнными по пути/);
    await KeepsOnly(pupil, filter, versions.first);

    const newcomer = await LaunchBrowser();
    t.after(() => newcomer.close());
    const first = await NoteOf(newcomer, filter);
    assert.equal(first.state, "running");
    assert.match(first.note, /не сохранена для работы без сети.*изменёнными по пути/);
});

describe("a page not kept for offline use says why: the browser's refusal, not the server's fault", () => {
    // The pupil's page and the teacher's, each opened once in a fresh browser.
    const NotesOf = async (launch, server) => {
        const notes = [];
        for (const page of ["sumtrainer", "class"]) {
            const browser = await launch();
            try {
                notes.push((await NoteOf(browser, server, page)).note);
            } finally {
                await browser.close();
            }
        }
        return notes;
    };
    const refused = /^Программа не сохранена для работы без сети: браузер не разрешает сайтам/;
    if (kEngine === "chromium") {
        // Workers blocked by the driver (a registration answered with none), refused as Chromium
        // refuses them where sites may keep no data, and none at all (a page served over http,
        // with none, is web.servers').
        const browsers = [
            { name: "blocked", options: { serviceWorkers: "block" } },
            {
                name: "refused",
                script: () => {
                    navigator.serviceWorker.register = () =>
                        Promise.reject(
                            new DOMException("The user denied permission", "NotSupportedError"),
                        );
                },
            },
            { name: "none at all", script: () => delete Navigator.prototype.serviceWorker },
        ];
        for (const { name, options, script } of browsers) {
            test(name, async (t) => {
                const served = ServedFolder();
                Deploy(versions.first, served);
                const server = await StartStatic(served);
                Stopping(t, server);
                const launch = async () => {
                    const browser = await LaunchChromium(options);
                    if (script) await browser.addInitScript(script);
                    return browser;
                };
                for (const note of await NotesOf(launch, server)) {
                    assert.match(note, refused);
                    assert.doesNotMatch(note, /сервер/);
                }
            });
        }
    }
    test("a file the server does not send is the server's", async (t) => {
        const served = ServedFolder();
        Deploy(versions.first, served);
        for (const suffix of ["", ".gz", ".br"])
            rmSync(path.join(served, `app/error.svg${suffix}`), { force: true });
        const server = await StartStatic(served);
        Stopping(t, server);
        for (const note of await NotesOf(() => LaunchBrowser(), server))
            assert.match(note, /^Программа не сохранена для работы без сети: сервер не отдал/);
    });
});

// What a page opened at `address` shows: where it ended, and whether it is a trainer's index, a
// program or another page (by its title); nothing when the browser could not open it.
async function Shown(context, address) {
    const page = await context.newPage();
    try {
        const opened = await page.goto(address).then(
            () => true,
            () => false,
        );
        const nothing = { url: "", title: "", index: false };
        return opened
            ? await page
                  .evaluate(() => ({
                      url: location.href,
                      title: document.title,
                      index:
                          Boolean(document.querySelector("h1")) &&
                          !document.documentElement.dataset.program,
                  }))
                  .catch(() => nothing)
            : nothing;
    } finally {
        await page.close();
    }
}

// Two trainers whose folders begin alike, and another program beside them, behind a server that
// allows each worker its site's address without the slash (nginx, Apache), or that allows no
// worker more than its folder (Python's): each trainer keeps its own, also offline, where the
// slash-less address opens it; the other program is left to the network.
describe("two trainers on one host and another program keep each other", () => {
    const servers = [
        ["from Python's plain server, which allows a worker only its folder", StartStatic, false],
        [
            "behind nginx, which allows each worker its site's address without the slash",
            StartNginx,
            true,
        ],
        [
            "behind Apache, which allows each worker its site's address without the slash",
            StartApache,
            true,
        ],
    ];
    for (const [name, Start, slashless] of servers) {
        test(name, async (t) => {
            const served = ServedFolder();
            for (const [folder, version] of [
                ["school/math", versions.first],
                ["school/mathematics", versions.second],
            ]) {
                mkdirSync(path.join(served, folder), { recursive: true });
                Deploy(version, path.join(served, folder));
            }
            mkdirSync(path.join(served, "school/math-club"));
            writeFileSync(
                path.join(served, "school/math-club/index.html"),
                '<!doctype html>\n<html lang="ru"><meta charset="utf-8"><title>Кружок</title><p>Кружок</p></html>\n',
            );
            const server = await Start(served);
            const pupil = await LaunchBrowser();
            Stopping(t, server, pupil);
            const origin = server.url;
            const neighbour = await pupil.newPage();
            await neighbour.goto(`${origin}school/math-club/`);
            await neighbour.evaluate(async () =>
                (await caches.open("physics-offline")).put("/physics/", new Response("physics")),
            );

            const at = (folder) => ({ url: `${origin}school/${folder}/` });
            assert.equal((await Visit(pupil, at("math"), versions)).ran, "first");
            await KeepsOnly(pupil, at("math"), versions.first);
            assert.equal((await Visit(pupil, at("mathematics"), versions)).ran, "second");
            await KeepsOnly(pupil, at("mathematics"), versions.second);
            // Each keeps its own whole, and the other program's cache is untouched.
            assert.deepEqual(await Kept(pupil, at("math"), versions.first), {
                names: [`fraction-trainer ${at("math").url} ${versions.first.version}`],
                whole: true,
            });
            const physics = await neighbour.evaluate(
                async () =>
                    (await (await caches.open("physics-offline")).match("/physics/"))?.text() ??
                    null,
            );
            assert.equal(physics, "physics");
            assert.equal((await Visit(pupil, at("math"), versions)).ran, "first");
            if (slashless) {
                // Each trainer's worker is registered for its address without the slash as well.
                const scopes = [`${origin}school/math`, `${origin}school/mathematics`];
                const deadline = Date.now() + 30000;
                let active;
                do {
                    active = await neighbour.evaluate(async () =>
                        (await navigator.serviceWorker.getRegistrations())
                            .filter((found) => found.active)
                            .map((found) => found.scope),
                    );
                    if (scopes.every((scope) => active.includes(scope))) break;
                    await new Promise((resolve) => setTimeout(resolve, 200));
                } while (Date.now() < deadline);
                assert.deepEqual(
                    scopes.filter((scope) => !active.includes(scope)),
                    [],
                    `registered: ${active.join(", ")}`,
                );
            }
            // The other program, in the scope of the first trainer's slash-less registration,
            // comes from its server as it is.
            assert.deepEqual(await Shown(pupil, `${origin}school/math-club`), {
                url: `${origin}school/math-club/`,
                title: "Кружок",
                index: false,
            });
            await neighbour.close();

            // The server gone: each trainer runs from what it kept; its address without the
            // slash opens its index where the server allowed that, and the other program's
            // address is answered by no trainer.
            await server.stop();
            assert.equal((await Visit(pupil, at("math"), versions)).ran, "first");
            assert.equal((await Visit(pupil, at("mathematics"), versions)).ran, "second");
            for (const folder of ["math", "mathematics"]) {
                const shown = await Shown(pupil, `${origin}school/${folder}`);
                if (slashless) {
                    assert.equal(shown.url, `${origin}school/${folder}/`);
                    assert.ok(shown.index, `${folder}: the index opens`);
                } else {
                    assert.ok(!shown.index, `${folder}: nothing to open it offline`);
                }
            }
            for (const address of ["school/math-club", "school/math-club/"]) {
                const shown = await Shown(pupil, `${origin}${address}`);
                assert.notEqual(shown.title, "Кружок", address);
                assert.ok(!shown.index, address);
                assert.ok(
                    !shown.url.startsWith(`${origin}school/math/`),
                    `${address}: ${shown.url}`,
                );
            }
        });
    }
});

test("a pupil who clicks 0.3 s after a deploy gets the new version on that second load", async (t) => {
    const served = ServedFolder();
    Deploy(versions.first, served);
    const server = await StartStatic(served, { cacheControl: kYear });
    const pupil = await LaunchBrowser();
    Stopping(t, server, pupil);
    assert.equal((await Visit(pupil, server, versions)).ran, "first");
    await KeepsOnly(pupil, server, versions.first);

    Deploy(versions.second, served);
    const deployed = Date.now();
    const page = await pupil.newPage();
    try {
        await page.goto(server.url);
        // The pupil's click, at 0.3 s (a fixed moment, as a pupil makes it, not a wait).
        await new Promise((resolve) =>
            setTimeout(resolve, Math.max(0, deployed + 300 - Date.now())),
        );
        await page.goto(`${server.url}sumtrainer/`);
        await page.waitForFunction(
            () => document.documentElement.dataset.state === "running",
            null,
            { timeout: 30000 },
        );
        const integrity = await page.evaluate(
            () => document.querySelector("script[type=module]").integrity,
        );
        assert.equal(integrity, versions.second.files[Address(versions.second, "program.js")]);
    } finally {
        await page.close();
    }
});

describe("a module of other bytes under the module's own name never runs", () => {
    const launches = [{ name: "on a first visit", launch: () => LaunchBrowser() }];
    if (kEngine === "chromium") {
        launches.push({
            name: "with service workers blocked",
            launch: () => LaunchChromium({ serviceWorkers: "block" }),
        });
    }
    for (const { name, launch } of launches) {
        test(name, async (t) => {
            const served = ServedFolder();
            Deploy(versions.first, served);
            // The second build's module, a sound module, in the first one's place.
            for (const suffix of ["", ".gz", ".br"]) {
                rmSync(path.join(served, `${Address(versions.first, "trainer.wasm")}${suffix}`), {
                    force: true,
                });
            }
            cpSync(
                path.join(versions.second.folder, Address(versions.second, "trainer.wasm")),
                path.join(served, Address(versions.first, "trainer.wasm")),
            );
            const server = await StartStatic(served);
            const pupil = await launch();
            Stopping(t, server, pupil);
            const visit = await Visit(pupil, server, versions);
            assert.equal(visit.ran, "words");
            assert.match(visit.text, /Программа не запустилась: модуль программы не той версии/);
            const said = visit.text.split("\n").find((line) => line.includes("не запустилась"));
            assert.doesNotMatch(
                said,
                /[A-Za-z]{3,}/,
                "the pupil reads no words of the browser's own",
            );
        });
    }
});

test("every page opened from disk says that it must be served, and how, and runs no program", async (t) => {
    const browser = await LaunchBrowser();
    t.after(() => browser.close());
    for (const file of ["index.html", "sumtrainer/index.html", "difftrainer/index.html"]) {
        const page = await browser.newPage();
        await page.goto(pathToFileURL(path.join(kSite, file)).href);
        await page.waitForSelector(".unstarted", { state: "visible", timeout: 15000 });
        const shown = await page.evaluate(() => ({
            text: document.querySelector(".unstarted").innerText,
            state: document.documentElement.dataset.state ?? "",
            window: Boolean(document.querySelector(".window")),
        }));
        assert.match(shown.text, /file:\/\//, file);
        assert.match(shown.text, /python3 -m http\.server/, file);
        assert.match(shown.text, /http:\/\/localhost:8000\//, file);
        assert.notEqual(shown.state, "running", file);
        assert.equal(shown.window, false, file);
        await page.close();
    }
});
