// The SCORM 1.2 packages as a learning platform opens them, made from the built site by the
// release's own tool: each zip sound (unzip -t), its manifest well-formed (xmllint) and of SCORM
// 1.2 (its schema and version, its namespaces), one organisation of one item whose SCO is the
// program's page; every file of the zip listed and every file listed in the zip; the page the
// site's, marked only as the package's, and what it fetches to run no more than 90 KB as gzip;
// and the same bytes when made again elsewhere.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { gzipSync } from "node:zlib";

import { kPrograms, kSite, kSourceRoot } from "./lib/trainer.mjs";

const kTool = path.join(kSourceRoot, "web/tools/make-scorm-package");
// 2024-06-01 12:00:00 UTC, as a release's SOURCE_DATE_EPOCH.
const kEpoch = 1717243200;

let folder;

function Make(program, into, epoch = kEpoch) {
    mkdirSync(into, { recursive: true });
    const zip = path.join(into, `${program}-scorm12.zip`);
    execFileSync(kTool, [
        "--site",
        kSite,
        "--program",
        program,
        "--version",
        "1.2.3",
        "--epoch",
        String(epoch),
        "--out",
        zip,
    ]);
    return zip;
}

// The manifest's nodes that an XPath finds, one a line, by xmllint.
function XPath(manifest, expression) {
    return execFileSync("xmllint", ["--xpath", expression, manifest], { encoding: "utf8" }).trim();
}

before(() => {
    folder = mkdtempSync(path.join(tmpdir(), "trainer-packages-"));
});

after(() => {
    if (folder) rmSync(folder, { recursive: true, force: true });
});

for (const program of kPrograms) {
    test(`${program}-scorm12.zip: sound, its manifest of SCORM 1.2 listing every file, its SCO the program's page`, () => {
        const zip = Make(program, path.join(folder, program));
        execFileSync("unzip", ["-t", "-q", zip]);
        const unpacked = path.join(folder, program, "unpacked");
        execFileSync("unzip", ["-q", zip, "-d", unpacked]);
        const names = execFileSync("unzip", ["-Z1", zip], { encoding: "utf8" }).trim().split("\n");
        assert.equal(names[0], "imsmanifest.xml", "the manifest first, at the zip's root");
        const manifest = path.join(unpacked, "imsmanifest.xml");
        execFileSync("xmllint", ["--noout", manifest]);

        const text = (expression) => XPath(manifest, `string(${expression})`);
        const count = (expression) => Number(XPath(manifest, `count(${expression})`));
        assert.equal(
            text("/*[local-name()='manifest']/*[local-name()='metadata']/*[local-name()='schema']"),
            "ADL SCORM",
        );
        assert.equal(text("//*[local-name()='metadata']/*[local-name()='schemaversion']"), "1.2");
        assert.equal(text("namespace-uri(/*)"), "http://www.imsproject.org/xsd/imscp_rootv1p1p2");
        assert.equal(count("//*[local-name()='organization']"), 1);
        assert.equal(count("//*[local-name()='item']"), 1);
        assert.equal(count("//*[local-name()='resource']"), 1);
        const resource = "//*[local-name()='resource']";
        assert.equal(
            text(
                `${resource}/@*[local-name()='scormtype' and namespace-uri()='http://www.adlnet.org/xsd/adlcp_rootv1p2']`,
            ),
            "sco",
        );
        assert.equal(
            text("//*[local-name()='item']/@identifierref"),
            text(`${resource}/@identifier`),
        );
        assert.equal(
            text("//*[local-name()='organizations']/@default"),
            text("//*[local-name()='organization']/@identifier"),
        );
        assert.match(text("//*[local-name()='item']/*[local-name()='title']"), /дроб/);
        const href = text(`${resource}/@href`);
        assert.equal(href, `${program}/index.html`);

        const listed = XPath(manifest, `${resource}/*[local-name()='file']/@href`)
            .split("\n")
            .map((line) => /href="([^"]+)"/.exec(line)[1]);
        assert.deepEqual(
            [...listed].sort(),
            names.slice(1).sort(),
            "every file of the zip listed, every file listed in the zip",
        );
        assert.ok(listed.includes(href));
        assert.match(
            readFileSync(path.join(unpacked, "index.html"), "utf8"),
            new RegExp(`url=${href}"`),
            "the root's page leads to the program's",
        );

        // The site's page, marked as the package's, and every file it runs beside it.
        const page = readFileSync(path.join(unpacked, href), "utf8");
        const own = readFileSync(path.join(kSite, href), "utf8");
        assert.equal(page, own.replace("<html ", '<html data-delivery="package" '));
        for (const address of page.matchAll(/(?:src|href)="\.\.\/([^"]+)"/g)) {
            assert.ok(
                names.includes(address[1]),
                `the page runs ${address[1]}, which the package lacks`,
            );
        }
        assert.ok(
            !names.some((name) => name.endsWith("sw.js")),
            "no service worker in a platform's package",
        );
        // What the page fetches to run: itself, its script, the module and the fonts, as a server
        // sends them, no more than the site's page.
        const run = [
            href,
            ...[...page.matchAll(/(?:src|href)="\.\.\/([^"]+\.(?:js|wasm|woff2))"/g)].map(
                (found) => found[1],
            ),
        ];
        const gzip = run.reduce(
            (total, name) =>
                total + gzipSync(readFileSync(path.join(unpacked, name)), { level: 9 }).length,
            0,
        );
        console.log(
            `# ${program}'s page fetches ${run.length} files, ${(gzip / 1024).toFixed(1)} KB as gzip`,
        );
        assert.ok(gzip <= 90 * 1024, `${(gzip / 1024).toFixed(1)} KB`);

        // Dated at the release's time, one mode each.
        const listing = execFileSync("zipinfo", ["-T", "-l", zip], { encoding: "utf8" })
            .trim()
            .split("\n")
            .slice(2, -1);
        assert.equal(listing.length, names.length);
        for (const line of listing) assert.match(line, /^-rw-r--r-- .* 20240601\.120000 /, line);
    });
}

test("a package made again, elsewhere, is the same byte for byte; made at another time, it is dated so", () => {
    const first = readFileSync(Make("sumtrainer", path.join(folder, "again", "one")));
    const second = readFileSync(Make("sumtrainer", path.join(folder, "again", "second", "deeper")));
    assert.ok(first.equals(second), "the same package twice differs");
    const later = readFileSync(
        Make("sumtrainer", path.join(folder, "again", "later"), kEpoch + 86400),
    );
    assert.ok(!first.equals(later), "the time given makes no difference");
});
