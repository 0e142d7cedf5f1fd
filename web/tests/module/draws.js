// The test build's way to fix the draws: what the test set on the page before it loaded, or, from
// an engine that runs no script before the page's own, left in the tab's session storage.
mergeInto(LibraryManager.library, {
    $TrainerTestValue: function (name) {
        if (globalThis[name] === undefined) {
            // Written for emscripten's own minifier, which knows no optional chaining.
            const kept =
                typeof sessionStorage === "undefined" ? null : sessionStorage.getItem(name);
            if (kept !== null) {
                globalThis[name] = JSON.parse(kept);
            }
        }
        return globalThis[name];
    },
    trainer_test_next_draw__deps: ["$TrainerTestValue"],
    trainer_test_next_draw: function () {
        const draws = TrainerTestValue("trainerTestDraws");
        return Array.isArray(draws) && draws.length > 0 ? draws.shift() : -1;
    },
    trainer_test_next_task_number__deps: ["$TrainerTestValue"],
    trainer_test_next_task_number: function () {
        const tasks = TrainerTestValue("trainerTestTasks");
        return Array.isArray(tasks) && tasks.length > 0 ? tasks.shift() : -1;
    },
    trainer_test_seed__deps: ["$TrainerTestValue"],
    trainer_test_seed: function () {
        const seed = TrainerTestValue("trainerTestSeed");
        return (seed === undefined || seed === null ? 0 : seed) >>> 0;
    },
});
