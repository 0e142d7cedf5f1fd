// The pupil's hand: a small seeded generator of choices, so that a session of clicks replays from
// its seed. Hand(seed)(count) is one of 0 to count - 1.
export function Hand(seed) {
    let state = seed >>> 0;
    return (count) => {
        state = (state + 0x6d2b79f5) >>> 0;
        let mixed = Math.imul(state ^ (state >>> 15), 1 | state);
        mixed = (mixed + Math.imul(mixed ^ (mixed >>> 7), 61 | mixed)) ^ mixed;
        return ((mixed ^ (mixed >>> 14)) >>> 0) % count;
    };
}
