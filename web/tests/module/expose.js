// The test build hands its module to the test, which asks it for the keys' names and its judgement.
globalThis.trainerTestModule = Module;
