// The page's module fetched and instantiated, shared by the program's page and the class page.
// @ts-check
import { TStartError } from "./start-error.js";

async function Holds(bytes, integrity) {
    const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
    return `sha256-${btoa(String.fromCharCode(...digest))}` === integrity;
}

const kWrongVersion =
    "модуль программы не той версии, что страница, или повреждён; обновите страницу";

// The module as the page's build knows it: by the name and the hash its preload gives, compiled
// as it streams in and, meanwhile, checked against that hash; only a module of that hash is
// instantiated, so that a module of another version or another hand never runs a line (its start
// function runs at instantiation); `fallback` names it when no preload does. Fetched as the
// preload fetched it, so the preload serves.
export async function InstantiateModule(imports, fallback) {
    const preload = /** @type {HTMLLinkElement | null} */ (
        document.querySelector("link[rel=preload][as=fetch][data-integrity]")
    );
    const address = preload?.getAttribute("href") ?? fallback;
    const integrity = preload?.dataset.integrity ?? "";
    if (!crypto.subtle) {
        // Served over plain http by the machine's address on a local network (to a class's
        // tablets), the page is no secure context and has no digest of its own: the browser checks
        // the module against the hash as it fetches it, and refuses a body that differs.
        const checked = await fetch(address, { credentials: "same-origin", integrity }).catch(
            () => {
                throw new TStartError(kWrongVersion);
            },
        );
        return (await WebAssembly.instantiateStreaming(checked, imports)).instance;
    }
    const response = await fetch(address, { credentials: "same-origin" });
    if (!response.ok) {
        throw new TStartError(
            `модуль программы не получен (ответ сервера ${response.status}); обновите страницу`,
        );
    }
    const bytes = response.clone().arrayBuffer();
    const [compiled, sound] = await Promise.all([
        // A server that names the module's type otherwise than application/wasm (a learning
        // platform's, serving a package's files) keeps it from compiling as it streams in; then
        // it is compiled once it has come.
        WebAssembly.compileStreaming(response)
            .catch(async () => WebAssembly.compile(await bytes))
            .catch(() => null),
        bytes.then((content) => Holds(content, integrity)),
    ]);
    if (!sound || !compiled) {
        throw new TStartError(kWrongVersion);
    }
    return WebAssembly.instantiate(compiled, imports);
}
