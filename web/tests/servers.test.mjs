// The site behind the real web servers a school would use, Debian's nginx and Apache with the
// configurations the site ships (web/servers/): each file with its type, compressed as the build
// made it, cached as long as its name allows, with the headers only a server can send; the pages
// work, no other site can frame them, and an update reaches a returning pupil.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import http from "node:http";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import { LaunchChromium } from "./lib/chromium.mjs";
import { Address, CheckUpdateArrives, Deploy, MakeVersions, ServedFolder } from "./lib/deploy.mjs";
import { StartApache, StartNginx } from "./lib/servers.mjs";
import { kPrograms, TTrainerPage } from "./lib/trainer.mjs";

const kLongLived = "public, max-age=31536000, immutable";
const kSecurity = {
    "content-security-policy": "frame-ancestors 'none'; object-src 'none'; base-uri 'none'; form-action 'none'",
    "x-content-type-options": "nosniff",
    "referrer-policy": "no-referrer",
    "x-frame-options": "DENY",
};

// A request as the server answers it, the body as sent (not decompressed).
function Get(url, encodings = "") {
    return new Promise((resolve, reject) => {
        http.get(url, { headers: { "Accept-Encoding": encodings } }, (response) => {
            const chunks = [];
            response.on("data", (chunk) => chunks.push(chunk));
            response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
        }).on("error", reject);
    });
}

let versions;

before(() => {
    versions = MakeVersions();
});

after(() => versions?.remove());

for (const [name, Start] of [
    ["nginx", StartNginx],
    ["Apache", StartApache],
]) {
    describe(`behind ${name}`, () => {
        let served;
        let server;

        before(async () => {
            served = ServedFolder();
            Deploy(versions.first, served);
            server = await Start(served);
        });

        after(() => server?.stop());

        test("each file with its type, compressed as built, cached as its name allows, with the security headers", async () => {
            const site = versions.first.folder;
            const program = Address(versions.first, "program.js");
            const module = Address(versions.first, "trainer.wasm");
            // address, the encodings the browser accepts, the file sent, its type, its encoding, caching
            const cases = [
                ["sumtrainer/", "gzip, deflate, br", "sumtrainer/index.html.br", "text/html; charset=utf-8", "br", "no-cache"],
                ["difftrainer/", "gzip", "difftrainer/index.html.gz", "text/html; charset=utf-8", "gzip", "no-cache"],
                ["", "", "index.html", "text/html; charset=utf-8", undefined, "no-cache"],
                ["sw.js", "br", "sw.js.br", "text/javascript; charset=utf-8", "br", "no-cache"],
                [program, "gzip, br", `${program}.br`, "text/javascript; charset=utf-8", "br", kLongLived],
                [program, "", program, "text/javascript; charset=utf-8", undefined, kLongLived],
                [module, "gzip", `${module}.gz`, "application/wasm", "gzip", kLongLived],
                // Refused by q=0: sent as it is, or in the encoding still accepted.
                [program, "gzip;q=0, br;q=0", program, "text/javascript; charset=utf-8", undefined, kLongLived],
                ["sumtrainer/", "br; q=0, gzip", "sumtrainer/index.html.gz", "text/html; charset=utf-8", "gzip", "no-cache"],
                [module, "br", `${module}.br`, "application/wasm", "br", kLongLived],
                ["app/style.css", "gzip", "app/style.css.gz", "text/css; charset=utf-8", "gzip", "no-cache"],
                ["app/error.svg", "gzip", "app/error.svg.gz", "image/svg+xml; charset=utf-8", "gzip", "no-cache"],
                ["app/fonts/LiberationSans-Regular.woff2", "gzip, br", "app/fonts/LiberationSans-Regular.woff2", "font/woff2", undefined, "no-cache"],
                ["sumtrainer/manifest.webmanifest", "", "sumtrainer/manifest.webmanifest", "application/manifest+json; charset=utf-8", undefined, "no-cache"],
                ["icons/fraction-trainer.svg", "br", "icons/fraction-trainer.svg.br", "image/svg+xml; charset=utf-8", "br", "no-cache"],
                ["icons/fraction-trainer-32.png", "", "icons/fraction-trainer-32.png", "image/png", undefined, "no-cache"],
            ];
            for (const [address, encodings, file, type, encoding, caching] of cases) {
                const answer = await Get(`${server.url}${address}`, encodings);
                const what = `${address || "/"} (${encodings || "no encoding"})`;
                assert.equal(answer.status, 200, what);
                assert.ok(answer.body.equals(readFileSync(path.join(site, file))), `${what}: the body is ${file}`);
                assert.equal(answer.headers["content-type"], type, what);
                assert.equal(answer.headers["content-encoding"], encoding, what);
                assert.equal(answer.headers["cache-control"], caching, what);
                if (encoding) {
                    assert.match(answer.headers.vary ?? "", /Accept-Encoding/i, what);
                }
                for (const [header, value] of Object.entries(kSecurity)) {
                    assert.equal(answer.headers[header], value, `${what}: ${header}`);
                }
            }
            // A folder without its slash is sent to it; what is not there is not found; both with
            // the same headers.
            const redirect = await Get(`${server.url}sumtrainer`);
            assert.equal(redirect.status, 301);
            assert.match(redirect.headers.location, /\/sumtrainer\/$/);
            const missing = await Get(`${server.url}app/program.js`);
            assert.equal(missing.status, 404);
            // The compressed copies are not found by their own names.
            for (const copy of [`${program}.gz`, "sumtrainer/index.html.br", "sw.js.gz"]) {
                assert.equal((await Get(`${server.url}${copy}`, "gzip, br")).status, 404, copy);
            }
            for (const answer of [redirect, missing]) {
                assert.equal(answer.headers["content-security-policy"], kSecurity["content-security-policy"]);
                assert.equal(answer.headers["x-content-type-options"], "nosniff");
            }
        });

        test("both programs start and take clicks; no other page may frame them", async (t) => {
            const browser = await LaunchChromium();
            t.after(() => browser.close());
            for (const program of kPrograms) {
                const trainer = await TTrainerPage.Open(browser, server, program);
                await trainer.Click("Btn_dal");
                assert.equal(await trainer.Text("Lbl_zad"), "2");
                assert.deepEqual(trainer.Problems, []);
                await trainer.Close();
            }
            const framing = await browser.newPage();
            const refused = [];
            framing.on("console", (message) => refused.push(message.text()));
            await framing.setContent(`<iframe src="${server.url}sumtrainer/"></iframe>`);
            const deadline = Date.now() + 10000;
            while (!refused.some((text) => /frame-ancestors|X-Frame-Options/.test(text)) && Date.now() < deadline) {
                await new Promise((resolve) => setTimeout(resolve, 100));
            }
            assert.ok(refused.some((text) => /frame-ancestors/.test(text)), `the browser refused the frame: ${refused.join(" | ")}`);
            assert.ok(framing.frames().every((frame) => !frame.url().startsWith(server.url)), "no frame holds the trainer");
        });

        test("an update reaches a returning pupil by the second visit, whole", async (t) => {
            const pupil = await LaunchChromium();
            t.after(() => pupil.close());
            await CheckUpdateArrives(pupil, server, served, versions, { daysOld: 2 });
        });
    });
}
