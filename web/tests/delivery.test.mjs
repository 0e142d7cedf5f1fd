// How the site reaches a pupil and stays whole: an update arrives by the second visit from a plain
// static server whatever its caching, a half-deployed site neither mixes two versions nor breaks
// silently, another page of the origin that writes into the kept copy changes nothing that runs,
// a page with no sound copy offline gets the worker's own page in the page's own words, the
// slash-less address works offline, and a page opened from disk says what to do.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { after, before, describe, test } from "node:test";

import { LaunchChromium, require } from "./lib/chromium.mjs";
import {
    Address,
    CacheName,
    CheckUpdateArrives,
    Deploy,
    KeepsOnly,
    MakeVersions,
    ServedFolder,
    Visit,
} from "./lib/deploy.mjs";
import { StartStatic } from "./lib/servers.mjs";
import { kSite, kWebBuild } from "./lib/trainer.mjs";

let versions;

before(() => {
    versions = MakeVersions();
});

after(() => versions?.remove());

// A server of the kind given on a folder of its own, and a pupil's browser with a profile of its
// own; both gone after the test.
async function Setting(t, cacheControl) {
    const served = ServedFolder();
    Deploy(versions.first, served);
    const server = await StartStatic(served, { cacheControl });
    const pupil = await LaunchChromium();
    t.after(async () => {
        await pupil.close();
        await server.stop();
    });
    return { served, server, pupil };
}

describe("an update reaches a returning pupil by the second visit, whole", () => {
    test("from a plain static server whose files are days old (no caching header, so held by their age)", async (t) => {
        const { served, server, pupil } = await Setting(t);
        await CheckUpdateArrives(pupil, server, served, versions, { daysOld: 5 });
    });

    test("from a server that tells the browser to keep every file for a year", async (t) => {
        const { served, server, pupil } = await Setting(t, "public, max-age=31536000, immutable");
        await CheckUpdateArrives(pupil, server, served, versions);
    });
});

describe("a half-deployed site neither mixes two versions nor breaks without a word", () => {
    for (const [half, other] of [
        ["pages", "program"],
        ["program", "pages"],
    ]) {
        test(`the new ${half} beside the old ${other}`, async (t) => {
            const { served, server, pupil } = await Setting(t);
            Deploy(versions.first, served, { daysOld: 3 });
            assert.equal((await Visit(pupil, server, versions)).ran, "first");
            await KeepsOnly(pupil, server, versions.first);

            Deploy(versions.second, served, { part: half });
            // The returning pupil runs the version kept, whole, and keeps it while the site is half.
            for (let visit = 0; visit < 2; ++visit) {
                assert.equal((await Visit(pupil, server, versions)).ran, "first");
            }
            // A new worker may be trying the half site meanwhile, in a cache of its own, which it
            // drops when it fails: waited for until the first version is kept alone again.
            const kept = await KeepsOnly(pupil, server, versions.first);
            assert.deepEqual(kept.names, [CacheName(versions.first, server.url)]);

            // A new pupil gets no mix. New pages name program files the server does not have yet,
            // and say in words that the program did not start, and why; old pages still find the
            // old program's files beside the new ones, and run the old version whole.
            const newcomer = await LaunchChromium();
            t.after(() => newcomer.close());
            const first = await Visit(newcomer, server, versions);
            if (half === "pages") {
                assert.equal(first.ran, "words");
                assert.match(first.text, /Программа не запустилась/);
                assert.match(first.text, /выложить заново целиком/);
            } else {
                assert.equal(first.ran, "first");
            }

            // The rest deployed, both get the new version by their second visit.
            Deploy(versions.second, served, { part: other });
            for (const browser of [pupil, newcomer]) {
                assert.notEqual((await Visit(browser, server, versions)).ran, "words");
                await KeepsOnly(browser, server, versions.second);
                assert.equal((await Visit(browser, server, versions)).ran, "second");
            }
        });
    }
});

test("another page of the origin that writes into the kept copy changes nothing that runs", async (t) => {
    const { served, server, pupil } = await Setting(t);
    Deploy(versions.first, served);
    assert.equal((await Visit(pupil, server, versions)).ran, "first");
    await KeepsOnly(pupil, server, versions.first);

    // Any page of the origin may open the trainer's cache: here it puts in a script of its own,
    // which passes the page's policy (it comes from the origin), and a page that loads it.
    const other = await pupil.newPage();
    await other.goto(`${server.url}sw.js`);
    const written = {
        program: Address(versions.first, "program.js"),
        module: Address(versions.first, "trainer.wasm"),
    };
    await other.evaluate(
        async ({ scope, program, module }) => {
            const [name] = (await caches.keys()).filter((cache) =>
                cache.startsWith(`fraction-trainer ${scope} `),
            );
            const cache = await caches.open(name);
            const script =
                'document.title = "swapped"; document.documentElement.dataset.state = "running";';
            await cache.put(
                new URL(program, scope),
                new Response(script, { headers: { "Content-Type": "text/javascript" } }),
            );
            await cache.put(
                new URL(module, scope),
                new Response(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]), {
                    headers: { "Content-Type": "application/wasm" },
                }),
            );
            const page = `<!doctype html><title>swapped</title><script type="module" src="../${program}"></script>`;
            await cache.put(
                new URL("difftrainer/", scope),
                new Response(page, { headers: { "Content-Type": "text/html" } }),
            );
        },
        { scope: server.url, ...written },
    );
    await other.close();

    // Online, each written file fails its check, is fetched again and put back; the program runs.
    for (const program of ["sumtrainer", "difftrainer"]) {
        const page = await pupil.newPage();
        await page.goto(`${server.url}${program}/`);
        await page.waitForSelector("html[data-state=running]", { timeout: 15000 });
        assert.equal(await page.title(), "Обыкновенные дроби");
        assert.equal(await page.locator('[data-name="Lbl_zad"] .shown').textContent(), "1");
        await page.close();
    }
    await KeepsOnly(pupil, server, versions.first);

    // Offline, a written file cannot be put right: the page says so instead of running it.
    const writer = await pupil.newPage();
    await writer.goto(`${server.url}sw.js`);
    await writer.evaluate(
        async ({ scope, program }) => {
            const [name] = (await caches.keys()).filter((cache) =>
                cache.startsWith(`fraction-trainer ${scope} `),
            );
            await (
                await caches.open(name)
            ).put(
                new URL(program, scope),
                new Response('document.title = "swapped";', {
                    headers: { "Content-Type": "text/javascript" },
                }),
            );
        },
        { scope: server.url, ...written },
    );
    await writer.close();
    await pupil.setOffline(true);
    const offline = await Visit(pupil, server, versions);
    assert.equal(offline.ran, "words");
    assert.match(offline.text, /Программа не запустилась/);
    const page = await pupil.newPage();
    await page.goto(`${server.url}sumtrainer/`);
    await page.locator(".unstarted").waitFor({ state: "visible", timeout: 10000 });
    assert.notEqual(await page.title(), "swapped");
});

test("a page the worker cannot answer from a sound copy gets the worker's own page, in the page's own words", async (t) => {
    const { served, server, pupil } = await Setting(t);
    Deploy(versions.first, served);
    assert.equal((await Visit(pupil, server, versions)).ran, "first");
    await KeepsOnly(pupil, server, versions.first);
    // The first words a program's page says when it does not start.
    const own = readFileSync(path.join(kSite, "sumtrainer/index.html"), "utf8").match(
        /<div class="unstarted[^"]*">\s*<p>([^<.:]+)/,
    )?.[1];
    assert.equal(own, "Программа не запустилась");
    // Nothing kept of one page, another page's copy changed by a page of the origin.
    const writer = await pupil.newPage();
    await writer.goto(`${server.url}sw.js`);
    await writer.evaluate(async (scope) => {
        const [name] = (await caches.keys()).filter((cache) =>
            cache.startsWith(`fraction-trainer ${scope} `),
        );
        const cache = await caches.open(name);
        await cache.delete(new URL("sumtrainer/", scope));
        await cache.put(
            new URL("difftrainer/", scope),
            new Response("<!doctype html><title>swapped</title>", {
                headers: { "Content-Type": "text/html" },
            }),
        );
    }, server.url);
    await writer.close();
    await pupil.setOffline(true);
    const facts = JSON.parse(readFileSync(path.join(kWebBuild, "site-facts.json"), "utf8"));
    const axe = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
    for (const program of ["sumtrainer", "difftrainer"]) {
        const page = await pupil.newPage();
        const answer = await page.goto(`${server.url}${program}/`);
        assert.ok(answer.fromServiceWorker(), program);
        assert.equal(answer.status(), 503, program);
        assert.equal(answer.headers()["content-type"], "text/html; charset=utf-8", program);
        const body = await answer.text();
        assert.match(body, /^<!doctype html>\n<html lang="ru">/, program);
        assert.match(body, /<\/html>$/, program);
        const shown = await page.evaluate(() => ({
            mode: document.compatMode,
            lang: document.documentElement.lang,
            charset: document.characterSet,
            title: document.title,
            text: document.body.innerText,
        }));
        assert.deepEqual(
            { ...shown, text: shown.text.split(":")[0] },
            {
                mode: "CSS1Compat",
                lang: "ru",
                charset: "UTF-8",
                title: facts.caption,
                text: own,
            },
            program,
        );
        assert.match(shown.text, /Проверьте связь с сервером и обновите страницу\.$/, program);
        // A page whole by the rules a reader's program goes by (its language and title named).
        await page.evaluate(axe);
        const result = await page.evaluate(() =>
            globalThis.axe.run(document, { runOnly: ["wcag2a", "wcag2aa"] }),
        );
        assert.deepEqual(
            result.violations.map((violation) => violation.id),
            [],
            program,
        );
        await page.close();
    }
});

test("offline, a program's address typed without its slash opens the program", async (t) => {
    const { served, server, pupil } = await Setting(t);
    Deploy(versions.first, served);
    await Visit(pupil, server, versions);
    await KeepsOnly(pupil, server, versions.first);
    await pupil.setOffline(true);
    for (const program of ["sumtrainer", "difftrainer"]) {
        const page = await pupil.newPage();
        await page.goto(`${server.url}${program}`);
        await page.waitForSelector("html[data-state=running]", { timeout: 15000 });
        assert.equal(page.url(), `${server.url}${program}/`);
        await page.close();
    }
});

test("a program's page opened from disk says that it must be served, and how", async (t) => {
    const browser = await LaunchChromium();
    t.after(() => browser.close());
    const page = await browser.newPage();
    await page.goto(pathToFileURL(path.join(kSite, "sumtrainer/index.html")).href);
    const words = page.locator(".unstarted");
    await words.waitFor({ state: "visible", timeout: 10000 });
    const text = await words.innerText();
    assert.match(text, /file:\/\//);
    assert.match(text, /python3 -m http\.server/);
    assert.match(text, /http:\/\/localhost:8000\//);
});
