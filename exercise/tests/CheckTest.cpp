// The check keys: verdicts and their colours, which group a check shows or hides, the error
// counter, the messages for missing entries, and a failed reading of the result step.
#include <gtest/gtest.h>

#include "ScriptedBoard.h"
#include "exercise/IntegerReading.h"

namespace exercise {
namespace {

using testing::Step;
using testing::TTrainerFixture;

const TVerdict kRight{"верно", TColor::clGreen};
const TVerdict kWrong{"ошибка", TColor::clRed};

// 2/3 + 3/4, with the steps before the one under test typed and checked right.
void SolveUpTo(TTrainerFixture& t, int step) {
    const char* answers[] = {"12", "4", "3"};
    for (int done = 1; done < step; ++done) {
        t.Type(done, answers[done - 1]);
        t.Trainer.CheckStep(Step(done));
    }
    t.Board.Calls.clear();
}

struct TSumFixture : TTrainerFixture {
    explicit TSumFixture(int step) : TTrainerFixture(TOperation::opAdd, 2, 3, 3, 4) {
        SolveUpTo(*this, step);
    }
};

const TVerdict& VerdictOf(const TExercise& board, int step) {
    const TVerdict* verdicts[] = {&board.Nod_ver, &board.Mn1_ver, &board.Mn2_ver, &board.Lbl_ver};
    return *verdicts[step - 1];
}

// The group a check governs; step 4 governs none.
const bool* NextGroupOf(const TExercise& board, int step) {
    const bool* groups[] = {&board.GB_02Visible, &board.GB_03Visible, &board.GB_04Visible, nullptr};
    return groups[step - 1];
}

struct TCheckCase {
    int Step;
    const char* Typed;
    bool Right;
};

TEST(Check, VerdictColourGroupAndErrorCountFollowTheAnswer) {
    const TCheckCase cases[] = {
        {1, "12", true}, {1, "24", false}, {1, "6", false},   {2, "4", true},
        {2, "3", false}, {2, "40", false}, {3, "3", true},    {3, "4", false},
        {4, "17", true}, {4, "71", false}, {4, "170", false},
    };
    for (const auto& check : cases) {
        SCOPED_TRACE(std::to_string(check.Step) + ": " + check.Typed);
        TSumFixture t(check.Step);
        t.Type(check.Step, check.Typed);
        t.Board.Calls.clear();
        t.Trainer.CheckStep(Step(check.Step));
        const TExercise& board = t.Record();
        EXPECT_EQ(VerdictOf(board, check.Step), check.Right ? kRight : kWrong);
        if (const bool* next = NextGroupOf(board, check.Step)) {
            EXPECT_EQ(*next, check.Right);
        }
        EXPECT_EQ(board.ErrorCount, check.Right ? 0 : 1);
        EXPECT_EQ(board.Lbl_osh, check.Right ? "0" : "1");
        const bool beginsResult = check.Step == 3 && check.Right;
        EXPECT_EQ(t.Board.Names(), beginsResult ? std::vector<std::string>{"LayoutResultFraction"}
                                                : std::vector<std::string>{});
    }
}

TEST(Check, EveryWrongCheckCountsAndARightOneNeverLowersTheCount) {
    TSumFixture t(1);
    t.Type(1, "13");
    for (int repeat = 1; repeat <= 3; ++repeat) {
        t.Trainer.CheckStep(Step(1));
        EXPECT_EQ(t.Record().ErrorCount, repeat);
        EXPECT_EQ(t.Record().Lbl_osh, std::to_string(repeat));
    }
    t.Trainer.ClearEntry(Step(1));
    t.Type(1, "12");
    t.Trainer.CheckStep(Step(1));
    EXPECT_EQ(t.Record().ErrorCount, 3);
    EXPECT_EQ(t.Record().Nod_ver, kRight);
}

// A check governs only the group right after it.
TEST(Check, AWrongCheckHidesOnlyTheNextGroup) {
    TSumFixture t(4);
    ASSERT_TRUE(t.Record().GB_02Visible && t.Record().GB_03Visible && t.Record().GB_04Visible);
    t.Trainer.ClearEntry(Step(1));
    t.Type(1, "24");
    t.Trainer.CheckStep(Step(1));
    EXPECT_FALSE(t.Record().GB_02Visible);
    EXPECT_TRUE(t.Record().GB_03Visible);
    EXPECT_TRUE(t.Record().GB_04Visible);
    EXPECT_EQ(t.Record().Mn1_ver, kRight) << "an earlier verdict stays";
}

struct TMissing {
    const char* Name;
    int Step;
    const char* Keys;  // pressed on the keypads before the check
    const char* Message;
};

TEST(Check, AMissingEntryIsToldAndChangesNothing) {
    const TMissing cases[] = {
        {"no common denominator", 1, "", "Не записан НОД"},
        {"common denominator cleared", 1, "1:12 1:<<<", "Не записан НОД"},
        {"no first multiplier", 2, "", "Не записан дополнительный множитель"},
        {"first multiplier cleared", 2, "2:4 2:<<<", "Не записан дополнительный множитель"},
        {"first mark put back to / by step 1", 2, "2:4 1:<<< 1:1",
         "Не записан дополнительный множитель"},
        {"no second multiplier", 3, "", "Не записан дополнительный множитель"},
        {"second mark put back to / by step 1", 3, "3:3 1:<<< 1:1",
         "Не записан дополнительный множитель"},
        {"no result numerator", 4, "", "Не записан числитель"},
        {"result numerator cleared", 4, "4:17 4:<<<", "Не записан числитель"},
    };
    for (const auto& missing : cases) {
        SCOPED_TRACE(missing.Name);
        TSumFixture t(missing.Step);
        t.Press(missing.Keys);
        const TExercise before = t.Record();
        t.Board.Calls.clear();
        t.Trainer.CheckStep(Step(missing.Step));
        EXPECT_EQ(t.Record(), before);
        EXPECT_EQ(t.Board.Names(),
                  std::vector<std::string>{std::string("ShowMessage: ") + missing.Message});
    }
}

// Step 4 multiplies the multipliers as they were typed, not as they were checked.
TEST(Check, ResultUsesTheMultipliersAsTypedAtTheCheck) {
    TSumFixture t(4);
    t.Trainer.ClearEntry(Step(2));
    t.Type(2, "10");
    t.Type(4, "29");  // 2*10 + 3*3
    t.Trainer.CheckStep(Step(4));
    EXPECT_EQ(t.Record().Lbl_ver, kRight);
    EXPECT_EQ(t.Record().Mn1_ver, kRight) << "the first multiplier's own verdict stays";
}

// A step-1 digit typed after the multipliers puts both marks back to a lone "/", but step 4 still
// reads the multipliers as typed: a check that read the marks would fail to read "/".
TEST(Check, ResultReadsTheTypedMultipliersNotTheirMarks) {
    TSumFixture t(4);
    t.Trainer.ClearEntry(Step(1));
    t.Type(1, "12");
    ASSERT_EQ(t.Record().Lbl_dm1, "/");
    ASSERT_EQ(t.Record().Lbl_dm2, "/");
    t.Type(4, "17");
    t.Trainer.CheckStep(Step(4));
    EXPECT_EQ(t.Record().Lbl_ver, kRight);
}

// The result's denominator is the common denominator as the pupil typed it, not as computed:
// 24 typed for 4 and 6 stays 24 under the result bar once the second multiplier checks right.
TEST(Check, ResultDenominatorCopiesTheTypedCommonDenominator) {
    TTrainerFixture t(TOperation::opAdd, 3, 4, 5, 6);
    t.Type(1, "24");
    t.Type(3, "2");  // 12 / 6, right whatever step 1 shows
    t.Trainer.CheckStep(Step(3));
    EXPECT_EQ(t.Record().Mn2_ver, kRight);
    EXPECT_EQ(t.Record().Lbl_zn5, "24");
    EXPECT_EQ(t.Record().CommonDenominator, 12);
}

TEST(Check, AFailedReadingStopsTheCheckAndChangesNothing) {
    struct TFailure {
        const char* Name;
        int ClearStep;  // 0: nothing cleared
        const char* Result;
        const char* Message;
    };
    const TFailure cases[] = {
        {"first multiplier cleared", 2, "17", "'' is not a valid integer value"},
        {"second multiplier cleared", 3, "17", "'' is not a valid integer value"},
        {"result beyond 32 bits", 0, "2147483648", "'2147483648' is not a valid integer value"},
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.Name);
        TSumFixture t(4);
        if (failure.ClearStep != 0) t.Trainer.ClearEntry(Step(failure.ClearStep));
        t.Type(4, failure.Result);
        const TExercise before = t.Record();
        t.Board.Calls.clear();
        try {
            t.Trainer.CheckStep(Step(4));
            ADD_FAILURE() << "the check went through";
        } catch (const EConvertError& error) {
            EXPECT_STREQ(error.what(), failure.Message);
        }
        EXPECT_EQ(t.Record(), before);
        EXPECT_TRUE(t.Board.Calls.empty());
    }
}

TEST(Check, TheLargestReadableResultIsJudgedNotRefused) {
    TSumFixture t(4);
    t.Type(4, "2147483647");
    t.Trainer.CheckStep(Step(4));
    EXPECT_EQ(t.Record().Lbl_ver, kWrong);
    EXPECT_EQ(t.Record().ErrorCount, 1);
}

}  // namespace
}  // namespace exercise
