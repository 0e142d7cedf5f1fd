// The digit and clear keys of the four keypads: what a sequence of keys leaves on the board.
#include <gtest/gtest.h>

#include "ScriptedBoard.h"

namespace exercise {
namespace {

using testing::Step;
using testing::TTrainerFixture;

// The entry of a step as the board shows it.
std::string EntryOf(const TExercise& board, int step) {
    return board.*FieldsOf(Step(step)).Mark;
}

struct TKeys {
    int Step;
    const char* Keys;  // a run of keys, "1:12 1:<<<"
    const char* Shown;
};

TEST(Keypad, KeySequencesLeaveTheEntryTheRulesAllow) {
    const TKeys cases[] = {
        // No entry starts with 0; 0 after another digit is taken.
        {1, "1:0", ""},
        {1, "1:0012", "12"},
        {1, "1:10", "10"},
        {2, "2:0", ""},
        {2, "2:03", "3/"},
        {2, "2:20", "20/"},
        {3, "3:00", ""},
        {3, "3:04", "4/"},
        {3, "3:100", "100/"},
        // Steps 1 to 3 take three digits and ignore a fourth.
        {1, "1:1234", "123"},
        {2, "2:1234", "123/"},
        {3, "3:98765", "987/"},
        // Step 4 has no limit.
        {4, "4:1234567890123", "1234567890123"},
        // Step 4 takes a lone 0, for a difference of equal fractions, and nothing after it.
        {4, "4:0", "0"},
        {4, "4:05", "0"},
        {4, "4:000", "0"},
        {4, "4:50", "50"},
        // Clearing empties the entry; typing goes on from nothing.
        {1, "1:12 1:<<<", ""},
        {1, "1:12 1:<<< 1:0", ""},
        {1, "1:12 1:<<< 1:34", "34"},
        {2, "2:12 2:<<<", ""},
        {3, "3:7 3:<<< 3:8", "8/"},
        {4, "4:17 4:<<<", ""},
        {4, "4:0 4:<<< 4:5", "5"},
        {4, "4:0 4:<<< 4:0", "0"},
    };
    for (const auto& keys : cases) {
        SCOPED_TRACE(keys.Keys);
        TTrainerFixture t(TOperation::opAdd, 2, 3, 3, 4);
        t.Press(keys.Keys);
        EXPECT_EQ(EntryOf(t.Record(), keys.Step), keys.Shown);
    }
}

TEST(Keypad, MultiplierEntriesFollowTheirMarks) {
    TTrainerFixture t(TOperation::opAdd, 2, 3, 3, 4);
    t.Press("2:12");
    t.Press("3:345");
    EXPECT_EQ(t.Record().Multiplier1Entry, "12");
    EXPECT_EQ(t.Record().Multiplier2Entry, "345");
    t.Press("3:<<<");
    EXPECT_EQ(t.Record().Multiplier2Entry, "");
    EXPECT_EQ(t.Record().Lbl_dm2, "");
    EXPECT_EQ(t.Record().Lbl_dm1, "12/");
}

// Each accepted step-1 digit writes the expanded fraction anew: the marks show a lone "/" again,
// while the typed multipliers keep their digits. A refused digit changes nothing.
TEST(Keypad, StepOneDigitRewritesTheExpandedFraction) {
    TTrainerFixture t(TOperation::opSubtract, 3, 4, 2, 3);
    t.Press("1:1");
    t.Press("2:3");
    t.Press("3:4");
    ASSERT_EQ(t.Record().Lbl_dm1, "3/");

    t.Press("1:2");
    const TExercise& board = t.Record();
    EXPECT_EQ(board.Lbl_zn3, "12");
    EXPECT_EQ(board.Lbl_dm1, "/");
    EXPECT_EQ(board.Lbl_dm2, "/");
    EXPECT_EQ(board.Multiplier1Entry, "3");
    EXPECT_EQ(board.Multiplier2Entry, "4");
    EXPECT_EQ(board.Lbl_ch3, "3");
    EXPECT_EQ(board.Lbl_pl2, "_");
    EXPECT_EQ(board.Lbl_ch4, "2");

    t.Press("2:5");
    t.Press("1:3");  // the third digit is still accepted
    t.Press("2:6");
    const TExercise before = t.Record();
    t.Board.Calls.clear();
    t.Press("1:4");  // the fourth is refused and leaves the marks alone
    EXPECT_EQ(t.Record(), before);
    EXPECT_TRUE(t.Board.Calls.empty());
}

TEST(Keypad, OnlyAcceptedDigitsOfStepsOneAndFourLayTheBoardOut) {
    TTrainerFixture t(TOperation::opAdd, 2, 3, 3, 4);
    t.Press("1:0");
    t.Press("2:12");
    t.Press("3:1 3:<<<");
    EXPECT_TRUE(t.Board.Calls.empty());
    t.Press("1:1234");
    EXPECT_EQ(t.Board.Calls.size(), 3U);
    t.Board.Calls.clear();
    t.Press("4:0567 4:<<< 4:1");
    EXPECT_EQ(t.Board.Names(),
              (std::vector<std::string>{"FitResultNumerator", "FitResultNumerator"}));
}

TEST(Keypad, OutOfRangeDigitsDoNothing) {
    TTrainerFixture t(TOperation::opAdd, 2, 3, 3, 4);
    const TExercise before = t.Record();
    for (const TStep step : kSteps) {
        t.Trainer.PressDigit(step, 10);
        t.Trainer.PressDigit(step, -1);
    }
    EXPECT_EQ(t.Record(), before);
    EXPECT_TRUE(t.Board.Calls.empty());
}

}  // namespace
}  // namespace exercise
