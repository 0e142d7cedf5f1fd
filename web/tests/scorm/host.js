// The platform's side of the tests, by the host page's query: ?runtime=real (scorm-again's SCORM
// 1.2 API, its commits posted to the test's recorder), limited (the same, refusing every
// interaction past the tenth), refusing (every call refused) or none (no API at all). Every call
// the page makes is kept in window.scormCalls with its result and the last error after it.
/* global Scorm12API */
const runtime = new URLSearchParams(location.search).get("runtime");
window.scormCalls = [];

function Recorded(api, refuse = () => null) {
    const recorded = {};
    let refused = "0";
    for (const name of ["LMSInitialize", "LMSFinish", "LMSGetValue", "LMSSetValue", "LMSCommit", "LMSGetLastError", "LMSGetErrorString", "LMSGetDiagnostic"]) {
        recorded[name] = (...values) => {
            if (name === "LMSGetLastError" && refused !== "0") return refused;
            const code = refuse(name, values);
            refused = code ?? "0";
            const result = code ? "false" : String(api[name](...values));
            const error = code ?? String(api.LMSGetLastError());
            window.scormCalls.push({ name, values, result, error, at: Date.now() });
            return result;
        };
    }
    return recorded;
}

if (runtime === "real" || runtime === "limited") {
    const api = new Scorm12API({ lmsCommitUrl: "/commit", terminateCommitParam: "finish", logLevel: 4 });
    window.scormRuntime = api;
    const interaction = /^cmi\.interactions\.(\d+)\./;
    window.API = Recorded(api, (name, [element]) =>
        runtime === "limited" && name === "LMSSetValue" && Number(interaction.exec(element)?.[1] ?? -1) >= 10 ? "405" : null,
    );
} else if (runtime === "refusing") {
    window.API = Recorded(
        { LMSGetLastError: () => "101" },
        (name) => (name === "LMSGetLastError" ? null : "101"),
    );
}
