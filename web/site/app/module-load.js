// The page's module fetched and instantiated, shared by the program's page and the class page.
// @ts-check
import { TStartError } from "./start-error.js";

async function Holds(bytes, integrity) {
    const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
    return `sha256-${btoa(String.fromCharCode(...digest))}` === integrity;
}

// The module as the page's build knows it: by the name and the hash its preload gives, compiled
// as it streams in and, meanwhile, checked against that hash; only a module of that hash is
// instantiated, so that a module of another version or another hand never runs a line (its start
// function runs at instantiation); `address` names it when no preload does. Fetched as the
// preload fetched it, so the preload serves.
export async function InstantiateModule(imports, address) {
    const preload = /** @type {HTMLLinkElement | null} */ (document.querySelector("link[rel=preload][as=fetch][data-integrity]"));
    const response = await fetch(preload?.getAttribute("href") ?? address, { credentials: "same-origin" });
    if (!response.ok) {
        throw new TStartError(`модуль программы не получен (ответ сервера ${response.status}); обновите страницу`);
    }
    const integrity = preload?.dataset.integrity;
    const bytes = response.clone().arrayBuffer();
    const [compiled, sound] = await Promise.all([
        // A server that names the module's type otherwise than application/wasm (a learning
        // platform's, serving a package's files) keeps it from compiling as it streams in; then
        // it is compiled once it has come.
        WebAssembly.compileStreaming(response)
            .catch(async () => WebAssembly.compile(await bytes))
            .catch(() => null),
        bytes.then((content) => Holds(content, integrity ?? "")),
    ]);
    if (!sound || !compiled) {
        throw new TStartError("модуль программы не той версии, что страница, или повреждён; обновите страницу");
    }
    return WebAssembly.instantiate(compiled, imports);
}

