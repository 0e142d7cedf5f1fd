// The test build's way to fix the draws: what the test set on the page before it loaded.
mergeInto(LibraryManager.library, {
    trainer_test_next_draw: function () {
        const draws = globalThis.trainerTestDraws;
        return Array.isArray(draws) && draws.length > 0 ? draws.shift() : -1;
    },
    trainer_test_seed: function () {
        return (globalThis.trainerTestSeed ?? 0) >>> 0;
    },
});
