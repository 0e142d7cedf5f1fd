// Random sessions on the real window of each program: a pupil clicks whatever keys are visible,
// in any order and as fast as a hand can, and every click is judged (RandomSession.h). A failure
// prints the program, the seed and the clicks, shrunk to a short run that still fails. The
// environment makes the runs longer for the random_sessions_long target: TRAINER_RANDOM_SESSIONS
// seeds per program from TRAINER_RANDOM_SEED on, TRAINER_RANDOM_CLICKS clicks each.
#include <gtest/gtest.h>

#include "RandomSession.h"

namespace window {
namespace {

using exercise::TOperation;
using testing::TClick;
using testing::TSessionRun;

int FromEnvironment(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

const char* ProgramOf(TOperation operation) {
    return operation == TOperation::opAdd ? "sumtrainer" : "difftrainer";
}

TEST(RandomSession, NoRunOfClicksBreaksARule) {
    const int sessions = FromEnvironment("TRAINER_RANDOM_SESSIONS", 4);
    const int clicks = FromEnvironment("TRAINER_RANDOM_CLICKS", 500);
    const auto first = static_cast<std::uint32_t>(FromEnvironment("TRAINER_RANDOM_SEED", 1));
    TSessionRun reached;
    for (const TOperation operation : {TOperation::opAdd, TOperation::opSubtract}) {
        for (std::uint32_t seed = first; seed < first + static_cast<std::uint32_t>(sessions);
             ++seed) {
            const TSessionRun run =
                testing::PlayRandomSession(*testing::SeededWindow(operation, seed), seed, clicks);
            if (!run.Failure.isEmpty()) {
                const std::vector<TClick> shrunk =
                    testing::ShrinkFailingSession(operation, seed, run.Clicks);
                const TSessionRun again =
                    testing::PlayClicks(*testing::SeededWindow(operation, seed), shrunk);
                FAIL() << ProgramOf(operation) << ", seed " << seed << ": "
                       << again.Failure.toStdString() << "\nclicks (" << shrunk.size() << " of "
                       << run.Clicks.size()
                       << "): " << testing::DescribeClicks(shrunk).toStdString();
            }
            reached.MessageBoxes += run.MessageBoxes;
            reached.ErrorBoxes += run.ErrorBoxes;
            reached.ResultsRight += run.ResultsRight;
        }
    }
    // Runs that never met a box or a solved result would prove little about them.
    EXPECT_GT(reached.MessageBoxes, 0);
    EXPECT_GT(reached.ErrorBoxes, 0);
    EXPECT_GT(reached.ResultsRight, 0);
}

// A stray handler that writes the error counter behind the trainer's back whenever step 1 is
// checked: the judge must catch it, and the shrinking must come down to that one click.
TEST(RandomSession, ASabotagedCounterIsCaughtAndShrunkToTheClickThatShowsIt) {
    const testing::TPrepare sabotage = [](testing::TWindowFixture& window) {
        QObject::connect(window.Control<QPushButton>("SpeedButton38"), &QAbstractButton::clicked,
                         window.Form.get(), [&window] { window.Label("Lbl_osh")->setText("7"); });
    };
    const std::uint32_t seed = 5;
    const auto window = testing::SeededWindow(TOperation::opAdd, seed);
    sabotage(*window);
    const TSessionRun run = testing::PlayRandomSession(*window, seed, 300);
    ASSERT_TRUE(run.Failure.contains("Lbl_osh shows \"7\"")) << run.Failure.toStdString();
    ASSERT_GT(run.Clicks.size(), 1U);

    const std::vector<TClick> shrunk =
        testing::ShrinkFailingSession(TOperation::opAdd, seed, run.Clicks, sabotage);
    ASSERT_EQ(shrunk.size(), 1U) << testing::DescribeClicks(shrunk).toStdString();
    EXPECT_EQ(shrunk.front().Name, "SpeedButton38");
}

}  // namespace
}  // namespace window
