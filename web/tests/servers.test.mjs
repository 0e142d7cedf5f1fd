// The site behind the real web servers a school would use, Debian's nginx and Apache with the
// configurations the site ships (web/servers/): each file with its type, compressed as the build
// made it, cached as long as its name allows, with the headers only a server can send; the pages
// work, no other site can frame them, and an update reaches a returning pupil.
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { once } from "node:events";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import http from "node:http";
import { networkInterfaces, tmpdir } from "node:os";
import { createInterface } from "node:readline";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import { LaunchChromium } from "./lib/chromium.mjs";
import { Address, CheckUpdateArrives, Deploy, MakeVersions, ServedFolder } from "./lib/deploy.mjs";
import { kServerConfigs, StartApache, StartNginx } from "./lib/servers.mjs";
import { kPrograms, kSite, kSourceRoot, TTrainerPage, Within } from "./lib/trainer.mjs";

const kLongLived = "public, max-age=31536000, immutable";
const kSecurity = {
    "content-security-policy":
        "frame-ancestors 'none'; object-src 'none'; base-uri 'none'; form-action 'none'",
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
            response.on("end", () =>
                resolve({
                    status: response.statusCode,
                    headers: response.headers,
                    body: Buffer.concat(chunks),
                }),
            );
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
            // A second copy in a folder, as a school may serve it beside other pages.
            mkdirSync(path.join(served, "school/math"), { recursive: true });
            Deploy(versions.first, path.join(served, "school/math"));
            server = await Start(served);
        });

        after(() => server?.stop());

        test("each file with its type, compressed as built, cached as its name allows, with the security headers", async () => {
            const site = versions.first.folder;
            const program = Address(versions.first, "program.js");
            const module = Address(versions.first, "trainer.wasm");
            // address, the encodings the browser accepts, the file sent, its type, its encoding, caching
            const cases = [
                [
                    "sumtrainer/",
                    "gzip, deflate, br",
                    "sumtrainer/index.html.br",
                    "text/html; charset=utf-8",
                    "br",
                    "no-cache",
                ],
                [
                    "difftrainer/",
                    "gzip",
                    "difftrainer/index.html.gz",
                    "text/html; charset=utf-8",
                    "gzip",
                    "no-cache",
                ],
                ["", "", "index.html", "text/html; charset=utf-8", undefined, "no-cache"],
                ["sw.js", "br", "sw.js.br", "text/javascript; charset=utf-8", "br", "no-cache"],
                [
                    program,
                    "gzip, br",
                    `${program}.br`,
                    "text/javascript; charset=utf-8",
                    "br",
                    kLongLived,
                ],
                [program, "", program, "text/javascript; charset=utf-8", undefined, kLongLived],
                [module, "gzip", `${module}.gz`, "application/wasm", "gzip", kLongLived],
                // Refused by q=0: sent as it is, or in the encoding still accepted.
                [
                    program,
                    "gzip;q=0, br;q=0",
                    program,
                    "text/javascript; charset=utf-8",
                    undefined,
                    kLongLived,
                ],
                [
                    "sumtrainer/",
                    "br; q=0, gzip",
                    "sumtrainer/index.html.gz",
                    "text/html; charset=utf-8",
                    "gzip",
                    "no-cache",
                ],
                [module, "br", `${module}.br`, "application/wasm", "br", kLongLived],
                [
                    "app/style.css",
                    "gzip",
                    "app/style.css.gz",
                    "text/css; charset=utf-8",
                    "gzip",
                    "no-cache",
                ],
                [
                    "app/error.svg",
                    "gzip",
                    "app/error.svg.gz",
                    "image/svg+xml; charset=utf-8",
                    "gzip",
                    "no-cache",
                ],
                [
                    "app/fonts/LiberationSans-Regular.woff2",
                    "gzip, br",
                    "app/fonts/LiberationSans-Regular.woff2",
                    "font/woff2",
                    undefined,
                    "no-cache",
                ],
                [
                    "sumtrainer/manifest.webmanifest",
                    "",
                    "sumtrainer/manifest.webmanifest",
                    "application/manifest+json; charset=utf-8",
                    undefined,
                    "no-cache",
                ],
                [
                    "icons/fraction-trainer.svg",
                    "br",
                    "icons/fraction-trainer.svg.br",
                    "image/svg+xml; charset=utf-8",
                    "br",
                    "no-cache",
                ],
                [
                    "icons/fraction-trainer-32.png",
                    "",
                    "icons/fraction-trainer-32.png",
                    "image/png",
                    undefined,
                    "no-cache",
                ],
            ];
            for (const [address, encodings, file, type, encoding, caching] of cases) {
                const answer = await Get(`${server.url}${address}`, encodings);
                const what = `${address || "/"} (${encodings || "no encoding"})`;
                assert.equal(answer.status, 200, what);
                assert.ok(
                    answer.body.equals(readFileSync(path.join(site, file))),
                    `${what}: the body is ${file}`,
                );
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
                assert.equal(
                    answer.headers["content-security-policy"],
                    kSecurity["content-security-policy"],
                );
                assert.equal(answer.headers["x-content-type-options"], "nosniff");
            }
        });

        test("a site in a folder: its address without the slash is sent to it, and its worker alone is allowed that address", async () => {
            const redirect = await Get(`${server.url}school/math`);
            assert.equal(redirect.status, 301);
            assert.match(redirect.headers.location, /^(http:\/\/[^/]+)?\/school\/math\/$/);
            // address, the encodings the browser accepts, the scope the worker is allowed
            const cases = [
                ["school/math/sw.js", "", "/school/math"],
                ["school/math/sw.js", "gzip", "/school/math"],
                ["school/math/sw.js?v=0123456789abcdef", "br", "/school/math"],
                ["school/math/", "br", undefined],
                ["school/math/sumtrainer/", "", undefined],
                [`school/math/${Address(versions.first, "program.js")}`, "gzip", undefined],
                // At the host's root the worker's folder is the whole host.
                ["sw.js", "br", undefined],
            ];
            for (const [address, encodings, allowed] of cases) {
                const answer = await Get(`${server.url}${address}`, encodings);
                assert.equal(answer.status, 200, address);
                assert.equal(
                    answer.headers["service-worker-allowed"],
                    allowed,
                    `${address} (${encodings || "no encoding"})`,
                );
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
            while (
                !refused.some((text) => /frame-ancestors|X-Frame-Options/.test(text)) &&
                Date.now() < deadline
            ) {
                await new Promise((resolve) => setTimeout(resolve, 100));
            }
            assert.ok(
                refused.some((text) => /frame-ancestors/.test(text)),
                `the browser refused the frame: ${refused.join(" | ")}`,
            );
            assert.ok(
                framing.frames().every((frame) => !frame.url().startsWith(server.url)),
                "no frame holds the trainer",
            );
        });

        test("an update reaches a returning pupil by the second visit, whole", async (t) => {
            const pupil = await LaunchChromium();
            t.after(() => pupil.close());
            await CheckUpdateArrives(pupil, server, served, versions, { daysOld: 2 });
        });
    });
}

// The example block a configuration's opening comment gives, as an administrator pastes it: its
// lines uncommented, with a site's folder for the example's and this tree's configurations for the
// ones the example includes from /etc.
function PastedExample(file, opening, closing, site) {
    const lines = readFileSync(path.join(kServerConfigs, file), "utf8").split("\n");
    const first = lines.findIndex((line) => opening.test(line));
    const last = lines.findIndex((line, index) => index > first && closing.test(line));
    assert.ok(first >= 0 && last > first, `${file} gives an example block`);
    return lines
        .slice(first, last + 1)
        .map((line) => line.replace(/^# {5}/, ""))
        .join("\n")
        .replaceAll("/var/www/fraction-trainer", site)
        .replace(/\/etc\/(nginx\/snippets|apache2\/conf-available)/g, kServerConfigs);
}

// A server's check of its configuration: its status and what it said.
function CheckConfiguration(program, args) {
    const checked = spawnSync(program, args, { encoding: "utf8" });
    return { status: checked.status, said: `${checked.stdout}${checked.stderr}`.trim() };
}

describe("the examples in the configurations' comments, pasted as they stand", () => {
    let prefix;
    before(() => {
        prefix = mkdtempSync(path.join(tmpdir(), "trainer-pasted-"));
    });
    after(() => rmSync(prefix, { recursive: true, force: true }));

    test("nginx -t passes with no warning", () => {
        const example = PastedExample(
            "fraction-trainer.nginx.conf",
            /^# {5}server \{/,
            /^# {5}\}/,
            prefix,
        );
        const temporary = ["client_body", "proxy", "fastcgi", "uwsgi", "scgi"].map(
            (kind) => `${kind}_temp_path ${prefix}/${kind};`,
        );
        writeFileSync(
            path.join(prefix, "nginx.conf"),
            `load_module /usr/lib/nginx/modules/ngx_http_brotli_static_module.so;
pid ${prefix}/nginx.pid;
events { }
http {
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    access_log off;
    ${temporary.join("\n    ")}
${example}
}
`,
        );
        const { status, said } = CheckConfiguration("/usr/sbin/nginx", [
            "-t",
            "-q",
            "-p",
            prefix,
            "-c",
            `${prefix}/nginx.conf`,
            "-e",
            `${prefix}/error.log`,
        ]);
        assert.equal(status, 0, said);
        assert.equal(said, "", "nginx -q says nothing unless something is wrong");
    });

    test("apache2 -t passes with no warning", () => {
        const example = PastedExample(
            "fraction-trainer.apache.conf",
            /^# {5}<VirtualHost /,
            /^# {5}<\/VirtualHost>/,
            prefix,
        );
        // Debian's modules enabled from the start, and the two the comment has enabled.
        const modules = [
            "mpm_event",
            "authz_core",
            "mime",
            "dir",
            "env",
            "setenvif",
            "headers",
            "rewrite",
        ];
        writeFileSync(
            path.join(prefix, "httpd.conf"),
            `${modules.map((name) => `LoadModule ${name}_module /usr/lib/apache2/modules/mod_${name}.so`).join("\n")}
ServerRoot ${prefix}
ServerName 127.0.0.1
PidFile ${prefix}/httpd.pid
ErrorLog ${prefix}/error.log
DefaultRuntimeDir ${prefix}
TypesConfig /etc/mime.types
${example}
`,
        );
        const { status, said } = CheckConfiguration("/usr/sbin/apache2", [
            "-t",
            "-f",
            `${prefix}/httpd.conf`,
        ]);
        assert.equal(status, 0, said);
        assert.equal(said, "Syntax OK");
    });
});

// A class's tablets reach the site that scripts/run web --lan serves by the machine's address,
// over plain http: no secure context, so no worker (the page says so) and no digest of the page's
// own.
describe("served to the local network, with no secure context", () => {
    const address = Object.values(networkInterfaces())
        .flat()
        .find((entry) => entry?.family === "IPv4" && !entry.internal)?.address;

    test(
        "both programs start and take clicks",
        { skip: address ? false : "this machine has no address beside loopback" },
        async (t) => {
            const server = spawn(
                "/usr/bin/python3",
                [path.join(kSourceRoot, "web/tools/serve"), kSite, "--port", "0", "--lan"],
                {
                    stdio: ["ignore", "pipe", "inherit"],
                },
            );
            t.after(() => server.kill("SIGTERM"));
            const lines = createInterface({ input: server.stdout });
            const told = [];
            lines.on("line", (line) => told.push(line));
            await Within(
                (async () => {
                    while (!told.some((line) => line.includes(`//${address}:`))) {
                        await once(lines, "line");
                    }
                })(),
                15000,
                "the server to tell its address on the local network",
            );
            const url = told
                .find((line) => line.includes(`//${address}:`))
                .replace(/^.*?(http:)/, "$1");
            const browser = await LaunchChromium();
            t.after(() => browser.close());
            for (const program of kPrograms) {
                const trainer = await TTrainerPage.Open(browser, { url }, program);
                assert.equal(
                    await trainer.Page.evaluate(() =>
                        [isSecureContext, typeof crypto.subtle].join(),
                    ),
                    "false,undefined",
                );
                await trainer.Click("Btn_dal");
                assert.equal(await trainer.Text("Lbl_zad"), "2");
                // The line under the window says why the trainer is not kept for offline use.
                await trainer.Page.waitForSelector(".update-note", { timeout: 10000 });
                assert.match(
                    await trainer.Page.locator(".update-note").textContent(),
                    /^Программа не сохранена для работы без сети: сайт открыт по http:\/\//,
                );
                // Every request goes to the machine's address, which the page's watcher counts as
                // beyond the site it knows on 127.0.0.1; nothing else may be amiss.
                assert.deepEqual(
                    trainer.Problems.filter(
                        (problem) => !problem.startsWith(`request beyond the site: ${url}`),
                    ),
                    [],
                );
                await trainer.Close();
            }
        },
    );
});
