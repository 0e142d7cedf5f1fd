// Sessions of clicks on the real window, judged after every key that acts: by the session rules
// (exercise/tests/TrainerRules.h) for what the record becomes and which box opens, and by what
// the window shows: every control mirrors the record, each box is titled and buttoned as
// designed and is closed when the click returns, and the window stays open until "Закрыть". A
// random pupil clicks whatever keys are visible, singly or twice in quick succession, and now and
// then a key with the right button or any other control, which must change nothing; a failing
// session replays from its seed and shrinks to a short run of clicks that still fails.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "TrainerTesting.h"

namespace window::testing {

struct TClick {
    // A left click on the control; not explicit, as a control's name stands for a click on it.
    TClick(QString name, bool twice = false, bool right = false)
        : Name(std::move(name)), Double(twice), Right(right) {}

    QString Name;         // the control clicked, a key or any other control of the window
    bool Double = false;  // clicked twice as fast as a hand can, which Qt sees as a double click
    bool Right = false;   // with the right button, which no key answers
    // The draws of the task that the click of "Далее" or "Сброс" brings, queued just before it,
    // so a click keeps its task when a shrunk run replays without the clicks before it.
    std::vector<std::int32_t> Draws;
    friend bool operator==(const TClick&, const TClick&) = default;
};

struct TSessionRun {
    std::vector<TClick> Clicks;  // every click made, the last one the first that failed, if any
    QString Failure;             // the rules the failing click broke; empty when none broke
    bool Playable = true;        // false when a replayed click found its key hidden
    // What the run reached, so a caller can tell it went deep enough to prove something.
    int MessageBoxes = 0;
    int ErrorBoxes = 0;
    int ResultsRight = 0;
};

// Something done to a new window before the session starts, such as a sabotage that a test of
// the judge plants on purpose.
using TPrepare = std::function<void(TWindowFixture&)>;

// A shown window whose first task is drawn from a generator with the given seed; the tasks after
// it come with the clicks that bring them.
[[nodiscard]] std::unique_ptr<TWindowFixture> SeededWindow(exercise::TOperation operation,
                                                           std::uint32_t seed);

// Plays up to `clicks` clicks of a random pupil whose hand and later tasks are seeded with
// `seed`, then "Закрыть"; stops at the first click that breaks a rule.
TSessionRun PlayRandomSession(TWindowFixture& window, std::uint32_t seed, int clicks);

// Plays the given clicks on a window, stopping at the first that breaks a rule.
TSessionRun PlayClicks(TWindowFixture& window, const std::vector<TClick>& clicks);

// Replays a failing run on new windows of the same seed and drops clicks while it still fails.
[[nodiscard]] std::vector<TClick> ShrinkFailingSession(exercise::TOperation operation,
                                                       std::uint32_t seed,
                                                       std::vector<TClick> clicks,
                                                       const TPrepare& prepare = {});

// "SpeedButton33 (GB_01 «1»), Btn_dal («Далее») twice, ...".
[[nodiscard]] QString DescribeClicks(const std::vector<TClick>& clicks);

}  // namespace window::testing
