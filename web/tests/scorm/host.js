// The platform's side of the tests, by the host page's query: ?runtime=real (scorm-again's SCORM
// 1.2 API, its commits posted to the test's recorder), resumed (the same, holding two checks of an
// earlier visit), limited (the same, refusing every interaction past the tenth), refusing (every
// call refused) or none (no API at all). Every call
// the page makes is kept in window.scormCalls with its result and the last error after it.
/* global Scorm12API */
const runtime = new URLSearchParams(location.search).get("runtime");
window.scormCalls = [];

function Recorded(api, refuse = () => null) {
    const recorded = {};
    let refused = "0";
    for (const name of [
        "LMSInitialize",
        "LMSFinish",
        "LMSGetValue",
        "LMSSetValue",
        "LMSCommit",
        "LMSGetLastError",
        "LMSGetErrorString",
        "LMSGetDiagnostic",
    ]) {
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

// An attempt the pupil comes back to: two checks of an earlier visit kept.
const kEarlier = {
    "cmi.core.lesson_status": "incomplete",
    ...Object.fromEntries(
        [
            ["6", "wrong"],
            ["12", "correct"],
        ].flatMap(([entry, result], index) =>
            Object.entries({
                id: "task1-common-denominator",
                "objectives.0.id": "common-denominator",
                time: "08:30:00",
                type: "numeric",
                student_response: entry,
                result,
            }).map(([field, value]) => [`cmi.interactions.${index}.${field}`, value]),
        ),
    ),
};

if (runtime === "real" || runtime === "limited" || runtime === "resumed") {
    const api = new Scorm12API({
        lmsCommitUrl: "/commit",
        terminateCommitParam: "finish",
        logLevel: 4,
    });
    if (runtime === "resumed") api.loadFromFlattenedJSON(kEarlier);
    window.scormRuntime = api;
    const interaction = /^cmi\.interactions\.(\d+)\./;
    window.API = Recorded(api, (name, [element]) =>
        runtime === "limited" &&
        name === "LMSSetValue" &&
        Number(interaction.exec(element)?.[1] ?? -1) >= 10
            ? "405"
            : null,
    );
} else if (runtime === "refusing") {
    window.API = Recorded({ LMSGetLastError: () => "101" }, (name) =>
        name === "LMSGetLastError" ? null : "101",
    );
}
