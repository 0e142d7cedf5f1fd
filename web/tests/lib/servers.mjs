// Web servers for the delivery tests, each started on 127.0.0.1 on a free port with nothing of the
// machine's own configuration: Debian's nginx and apache2 with the site's shipped configurations
// (web/servers/) in a temporary prefix of their own, and Python's plain static server, which sends
// no caching header at all (or, by web/tools/serve, whatever caching header a test asks for).
// Started as root, the servers' workers run as nobody.
import { spawn, spawnSync } from "node:child_process";
import { once } from "node:events";
import {
    chmodSync,
    chownSync,
    existsSync,
    mkdtempSync,
    readFileSync,
    rmSync,
    writeFileSync,
} from "node:fs";
import http from "node:http";
import net from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { createInterface } from "node:readline";

import { kSourceRoot } from "./trainer.mjs";

export const kServerConfigs = path.join(kSourceRoot, "web/servers");
const kRoot = process.getuid?.() === 0;

async function FreePort() {
    const probe = net.createServer();
    await new Promise((resolve) => probe.listen(0, "127.0.0.1", resolve));
    const { port } = probe.address();
    await new Promise((resolve) => probe.close(resolve));
    return port;
}

// Waits, bounded, until the server answers at its address; a server that ends first, or never
// answers, fails with its log.
async function Answering(url, child, log) {
    let ended = null;
    child.on("exit", (code) => (ended = code));
    const deadline = Date.now() + 10000;
    while (Date.now() < deadline) {
        if (ended !== null) {
            throw new Error(`the server ended (${ended}) before answering at ${url}: ${log()}`);
        }
        try {
            await fetch(url);
            return;
        } catch {
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
    }
    throw new Error(`no answer at ${url} within 10 s: ${log()}`);
}

function Prefix(name) {
    const prefix = mkdtempSync(path.join(tmpdir(), `trainer-${name}-`));
    // The workers (nobody, when started as root) read the site through it.
    chmodSync(prefix, 0o755);
    return prefix;
}

async function Started(child, url, prefix, log) {
    child.stdout?.resume();
    const errors = [];
    child.stderr?.on("data", (chunk) => errors.push(String(chunk)));
    await Answering(url, child, () => `${errors.join("")} ${log()}`);
    return {
        url,
        prefix,
        // Once stopped (a test may take a server away midway), stopping again does nothing.
        async stop() {
            if (child.exitCode === null && child.signalCode === null) {
                child.kill("SIGTERM");
                await once(child, "exit");
            }
            rmSync(prefix, { recursive: true, force: true });
        },
    };
}

const ReadLog = (file) => () => (existsSync(file) ? readFileSync(file, "utf8") : "");

function Installed(program, packageName) {
    if (!existsSync(program)) {
        throw new Error(`${program} is missing: install Debian's ${packageName} (scripts/setup)`);
    }
    return program;
}

// nginx in the foreground, its own master and workers, every path its own.
export async function StartNginx(site) {
    const prefix = Prefix("nginx");
    const port = await FreePort();
    const brotli = "/usr/lib/nginx/modules/ngx_http_brotli_static_module.so";
    if (!existsSync(brotli)) {
        throw new Error(
            `${brotli} is missing: install Debian's libnginx-mod-http-brotli-static (scripts/setup)`,
        );
    }
    writeFileSync(
        path.join(prefix, "nginx.conf"),
        `load_module ${brotli};
${kRoot ? "user nobody nogroup;" : ""}
daemon off;
worker_processes 1;
pid ${prefix}/nginx.pid;
error_log ${prefix}/error.log warn;
events { worker_connections 64; }
http {
    access_log off;
    client_body_temp_path ${prefix}/body;
    proxy_temp_path ${prefix}/proxy;
    fastcgi_temp_path ${prefix}/fastcgi;
    uwsgi_temp_path ${prefix}/uwsgi;
    scgi_temp_path ${prefix}/scgi;
    server {
        listen 127.0.0.1:${port};
        root ${site};
        include ${kServerConfigs}/fraction-trainer.nginx.conf;
        include ${kServerConfigs}/fraction-trainer-brotli.nginx.conf;
    }
}
`,
    );
    const child = spawn(
        Installed("/usr/sbin/nginx", "nginx"),
        ["-p", prefix, "-c", `${prefix}/nginx.conf`, "-e", `${prefix}/error.log`],
        {
            stdio: ["ignore", "pipe", "pipe"],
        },
    );
    return Started(child, `http://127.0.0.1:${port}/`, prefix, ReadLog(`${prefix}/error.log`));
}

// Apache with the event MPM and only the modules the site's configuration needs.
export async function StartApache(site) {
    const prefix = Prefix("apache");
    const port = await FreePort();
    const modules = [
        "mpm_event",
        "authz_core",
        "mime",
        "dir",
        "headers",
        "rewrite",
        "env",
        "setenvif",
    ];
    writeFileSync(
        path.join(prefix, "httpd.conf"),
        `${modules.map((name) => `LoadModule ${name}_module /usr/lib/apache2/modules/mod_${name}.so`).join("\n")}
ServerRoot ${prefix}
ServerName 127.0.0.1
Listen 127.0.0.1:${port}
PidFile ${prefix}/httpd.pid
ErrorLog ${prefix}/error.log
Mutex file:${prefix} default
DefaultRuntimeDir ${prefix}
${kRoot ? "User nobody\nGroup nogroup" : ""}
TypesConfig /etc/mime.types
StartServers 1
ServerLimit 1
ThreadsPerChild 16
MaxRequestWorkers 16
DocumentRoot ${site}
<Directory />
    Require all denied
    AllowOverride None
</Directory>
<Directory ${site}>
    Require all granted
    Include ${kServerConfigs}/fraction-trainer.apache.conf
</Directory>
`,
    );
    const child = spawn(
        Installed("/usr/sbin/apache2", "apache2"),
        ["-f", `${prefix}/httpd.conf`, "-DFOREGROUND"],
        {
            stdio: ["ignore", "pipe", "pipe"],
        },
    );
    return Started(child, `http://127.0.0.1:${port}/`, prefix, ReadLog(`${prefix}/error.log`));
}

// Python's own static server, as a school might start it: Last-Modified and no Cache-Control, so
// a browser holds files by their age. With `cacheControl`, web/tools/serve sends that header with
// every file instead.
export async function StartStatic(site, { cacheControl } = {}) {
    const prefix = Prefix("static");
    if (cacheControl) {
        const child = spawn(
            "/usr/bin/python3",
            [
                path.join(kSourceRoot, "web/tools/serve"),
                site,
                "--port",
                "0",
                "--cache-control",
                cacheControl,
            ],
            {
                stdio: ["ignore", "pipe", "pipe"],
            },
        );
        const errors = [];
        child.stderr.on("data", (chunk) => errors.push(String(chunk)));
        const address = await Promise.race([
            once(createInterface({ input: child.stdout }), "line").then(([line]) => line.trim()),
            once(child, "exit").then(([code]) => {
                throw new Error(`web/tools/serve ended (${code}): ${errors.join("")}`);
            }),
        ]);
        return Started(child, address, prefix, () => errors.join(""));
    }
    const port = await FreePort();
    const child = spawn(
        "/usr/bin/python3",
        ["-m", "http.server", "--bind", "127.0.0.1", "--directory", site, String(port)],
        {
            stdio: ["ignore", "pipe", "pipe"],
        },
    );
    return Started(child, `http://127.0.0.1:${port}/`, prefix, () => "");
}

// Debian's squid as a school's caching proxy: its own configuration and cache folder in a
// temporary prefix, listening on 127.0.0.1, with the package's own refresh_pattern lines (read
// from its stock squid.conf), which keep whatever a server allows for as long as it allows.
export async function StartSquid() {
    const squid = Installed("/usr/sbin/squid", "squid");
    const prefix = Prefix("squid");
    const port = await FreePort();
    const refresh = readFileSync("/etc/squid/squid.conf", "utf8")
        .split("\n")
        .filter((line) => line.startsWith("refresh_pattern"));
    const config = path.join(prefix, "squid.conf");
    writeFileSync(
        config,
        `http_port 127.0.0.1:${port}
acl here src 127.0.0.1
http_access allow here
http_access deny all
cache_dir ufs ${prefix}/cache 32 4 16
maximum_object_size 8 MB
pid_filename ${prefix}/squid.pid
cache_log ${prefix}/cache.log
access_log stdio:${prefix}/access.log
cache_store_log none
coredump_dir ${prefix}
shutdown_lifetime 0 seconds
${kRoot ? "cache_effective_user nobody" : ""}
${refresh.join("\n")}
`,
    );
    if (kRoot) {
        // Squid's workers, as nobody, write their cache and logs there.
        chownSync(prefix, 65534, 65534);
    }
    const made = spawnSync(squid, ["-N", "-z", "-f", config], { encoding: "utf8" });
    if (made.status !== 0) {
        throw new Error(
            `squid could not make its cache folder: ${made.stderr} ${ReadLog(`${prefix}/cache.log`)()}`,
        );
    }
    const child = spawn(squid, ["-N", "-f", config], { stdio: ["ignore", "pipe", "pipe"] });
    const proxy = await Started(
        child,
        `http://127.0.0.1:${port}/`,
        prefix,
        ReadLog(`${prefix}/cache.log`),
    );
    // What squid answered, and how (TCP_MISS, TCP_IMS_HIT...), for a failing test to show.
    return { ...proxy, server: proxy.url, log: ReadLog(`${prefix}/access.log`) };
}

// What a school's filter may do to a site, in front of a server: add a line to every HTML page
// (alterPages), or answer 503 the first time each file is asked for (failOnce, a server under
// load); either set when the test likes.
export async function StartMeddler(upstream) {
    const failed = new Set();
    const meddler = { alterPages: false, failOnce: false };
    const server = http.createServer(async (request, response) => {
        const file = request.url.split("?")[0];
        if (meddler.failOnce && !failed.has(file)) {
            failed.add(file);
            response.writeHead(503, { "Content-Type": "text/plain", "Retry-After": "1" });
            response.end("busy");
            return;
        }
        const headers = { ...request.headers };
        delete headers.host;
        delete headers["accept-encoding"];
        try {
            const answer = await fetch(new URL(request.url, upstream), {
                headers,
                redirect: "manual",
            });
            let body = Buffer.from(await answer.arrayBuffer());
            const kept = {};
            for (const [name, value] of answer.headers) {
                if (
                    ![
                        "content-length",
                        "content-encoding",
                        "transfer-encoding",
                        "connection",
                        "keep-alive",
                    ].includes(name)
                )
                    kept[name] = value;
            }
            if (
                meddler.alterPages &&
                (answer.headers.get("content-type") ?? "").startsWith("text/html") &&
                body.length
            ) {
                body = Buffer.from(
                    String(body).replace(
                        /^(<!doctype html>\n)?/i,
                        "$1<!-- Проверено фильтром школы -->\n",
                    ),
                );
            }
            response.writeHead(answer.status, kept);
            response.end(body);
        } catch (error) {
            response.writeHead(502);
            response.end(String(error));
        }
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    return Object.assign(meddler, {
        url: `http://127.0.0.1:${server.address().port}/`,
        async stop() {
            server.closeAllConnections?.();
            await new Promise((resolve) => server.close(resolve));
        },
    });
}
