// One task travelled through the real operations, key by key, as a pupil solves it; then the
// counters and keys around it: start, "Далее", "Сброс", and the hooks the board is called at.
#include <gtest/gtest.h>

#include "ScriptedBoard.h"

namespace exercise {
namespace {

using testing::Step;
using testing::TTrainerFixture;

// One task with its draws, the numbers it should show and the right entry of each step. The
// entries are kept as text because they are both typed digit by digit and compared with the
// record's labels.
struct TRoad {
    const char* Name;
    TOperation Operation;
    std::vector<std::int32_t> Draws;
    // First and second fraction as they stand after a subtraction has been put in order, so 3, 4,
    // 2, 3 for draws that read 2/3 and 3/4.
    std::int32_t Task[4];
    const char* Common;
    const char* Multiplier1;
    const char* Multiplier2;
    const char* Result;
    const char* Sign;
};

TEST(TrainerRoad, ATaskIsSolvedStepByStep) {
    // The last road works out as 12 / 4 = 3, 12 / 6 = 2 and 2 * 3 - 3 * 2 = 0, so a lone 0 has to
    // be accepted as a result.
    const TRoad roads[] = {
        {"2/3 + 3/4", TOperation::opAdd, {0, 1, 1, 2}, {2, 3, 3, 4}, "12", "4", "3", "17", "+"},
        {"3/4 - 2/3, drawn the other way round",
         TOperation::opSubtract,
         {0, 1, 1, 2},
         {3, 4, 2, 3},
         "12",
         "3",
         "4",
         "1",
         "_"},
        {"19/20 + 26/27, four digits over three",
         TOperation::opAdd,
         {17, 17, 24, 24},
         {19, 20, 26, 27},
         "540",
         "27",
         "20",
         "1033",
         "+"},
        {"2/4 - 3/6 is solved with 0",
         TOperation::opSubtract,
         {0, 2, 1, 4},
         {2, 4, 3, 6},
         "12",
         "3",
         "2",
         "0",
         "_"},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.Name);
        TTrainerFixture t(road.Operation, road.Draws);
        const TExercise& record = t.Record();
        EXPECT_EQ(record.Lbl_ch1, std::to_string(road.Task[0]));
        EXPECT_EQ(record.Lbl_zn1, std::to_string(road.Task[1]));
        EXPECT_EQ(record.Lbl_ch2, std::to_string(road.Task[2]));
        EXPECT_EQ(record.Lbl_zn2, std::to_string(road.Task[3]));
        EXPECT_EQ(record.Lbl_zad, "1");

        // Typing alone writes the expanded fraction; its marks stay a bare "/" until a multiplier
        // is typed.
        t.Type(1, road.Common);
        EXPECT_EQ(record.Lbl_zn3, road.Common);
        EXPECT_EQ(record.Lbl_ch3, record.Lbl_ch1);
        EXPECT_EQ(record.Lbl_ch4, record.Lbl_ch2);
        EXPECT_EQ(record.Lbl_pl2, road.Sign);
        EXPECT_EQ(record.Lbl_dm1, "/");
        EXPECT_EQ(record.Lbl_dm2, "/");
        t.Trainer.CheckStep(Step(1));
        EXPECT_EQ(record.Nod_ver, (TVerdict{"верно", TColor::clGreen}));
        EXPECT_TRUE(record.GB_02Visible);

        t.Type(2, road.Multiplier1);
        EXPECT_EQ(record.Lbl_dm1, std::string(road.Multiplier1) + "/");
        t.Trainer.CheckStep(Step(2));
        EXPECT_EQ(record.Mn1_ver, (TVerdict{"верно", TColor::clGreen}));
        EXPECT_TRUE(record.GB_03Visible);

        t.Type(3, road.Multiplier2);
        t.Trainer.CheckStep(Step(3));
        EXPECT_EQ(record.Mn2_ver, (TVerdict{"верно", TColor::clGreen}));
        EXPECT_TRUE(record.GB_04Visible);
        // The third right check begins the result: the equals sign appears and the denominator
        // entered in step 1 is copied under it.
        EXPECT_EQ(record.Lbl_r2, "=");
        EXPECT_EQ(record.Lbl_zn5, road.Common);

        t.Type(4, road.Result);
        EXPECT_EQ(record.Lbl_ch5, road.Result);
        t.Trainer.CheckStep(Step(4));
        EXPECT_EQ(record.Lbl_ver, (TVerdict{"верно", TColor::clGreen}));
        EXPECT_EQ(record.ErrorCount, 0);
        EXPECT_EQ(record.Lbl_osh, "0");
    }
}

TEST(TrainerRoad, StartShowsTheFirstTaskWithCountersAtOneAndZero) {
    for (const TOperation operation : {TOperation::opAdd, TOperation::opSubtract}) {
        // The draws read 3/4 and 2/3, larger first, so both operations keep the order and share
        // the common denominator 12.
        testing::TScriptedRandom random{1, 2, 0, 1};
        // The trainer is given no board here, so the start must work without any hooks to call.
        TTrainer trainer(operation, random, nullptr);
        trainer.Start();
        const TExercise& record = trainer.Exercise();
        EXPECT_EQ(random.Randomized, 1);
        EXPECT_EQ(record.TaskCount, 1);
        EXPECT_EQ(record.Lbl_zad, "1");
        EXPECT_EQ(record.ErrorCount, 0);
        EXPECT_EQ(record.Lbl_osh, "0");
        EXPECT_FALSE(record.GB_02Visible || record.GB_03Visible || record.GB_04Visible);
        for (const TVerdict* verdict :
             {&record.Nod_ver, &record.Mn1_ver, &record.Mn2_ver, &record.Lbl_ver}) {
            // Compares the colour as well as the text with a verdict that was never set.
            EXPECT_EQ(*verdict, TVerdict{});
        }
        for (const std::string* empty :
             {&record.Lbl_ch3, &record.Lbl_zn3, &record.Lbl_ch4, &record.Lbl_pl2, &record.Lbl_dm1,
              &record.Lbl_dm2, &record.Lbl_r2, &record.Lbl_ch5, &record.Lbl_zn5}) {
            EXPECT_EQ(*empty, "");
        }
        EXPECT_EQ(record.CommonDenominator, 12);
    }
}

// "Далее" halfway through a task: every entry and verdict text goes, the error count and the
// verdict colours stay, and the task count grows.
TEST(TrainerRoad, NextTaskInTheMiddleDiscardsEntriesAndKeepsErrors) {
    TTrainerFixture t(TOperation::opAdd, 2, 3, 3, 4);
    // 24 is a common multiple of 3 and 4 but not the least one, so it counts as the first error.
    t.Type(1, "24");
    t.Trainer.CheckStep(Step(1));  // wrong
    // Digits are appended to what is already entered, so the wrong 24 has to go before 12 can be
    // typed.
    t.Trainer.ClearEntry(Step(1));
    t.Type(1, "12");
    t.Trainer.CheckStep(Step(1));
    // 5 * 3 is 15, not 12: the second error, and the verdict that stays red below.
    t.Type(2, "5");
    t.Trainer.CheckStep(Step(2));  // wrong
    t.Type(3, "3");
    // Queued before the new task is asked for, because the scripted source throws when it has no
    // draw left.
    t.Random.QueueTask(5, 6, 7, 8);
    t.Trainer.NewTask();

    const TExercise& record = t.Record();
    EXPECT_EQ(record.ErrorCount, 2);
    EXPECT_EQ(record.Lbl_osh, "2");
    EXPECT_EQ(record.TaskCount, 2);
    EXPECT_EQ(record.Lbl_zad, "2");
    EXPECT_EQ(record.Lbl_ch1, "5");
    EXPECT_EQ(record.Lbl_zn2, "8");
    EXPECT_EQ(record.CommonDenominator, 24);
    EXPECT_TRUE(record.Multiplier1Entry.empty() && record.Multiplier2Entry.empty());
    for (const std::string* empty : {&record.Lbl_zn3, &record.Lbl_ch3, &record.Lbl_ch4,
                                     &record.Lbl_pl2, &record.Lbl_dm1, &record.Lbl_dm2}) {
        EXPECT_EQ(*empty, "");
    }
    EXPECT_EQ(record.Nod_ver, (TVerdict{"", TColor::clGreen}));
    EXPECT_EQ(record.Mn1_ver, (TVerdict{"", TColor::clRed}));
    EXPECT_FALSE(record.GB_02Visible || record.GB_03Visible || record.GB_04Visible);
}

TEST(TrainerRoad, ResetSetsBothCountersBackAndDrawsTaskOne) {
    TTrainerFixture t(TOperation::opSubtract, 3, 4, 2, 3);
    t.Type(1, "5");
    t.Trainer.CheckStep(Step(1));
    // Checking the same wrong entry again counts again, which makes the two errors expected below.
    t.Trainer.CheckStep(Step(1));
    t.Random.QueueTask(5, 6, 7, 8);
    t.Trainer.NewTask();
    // Both counters must have moved first, or the reset would have nothing to set back.
    ASSERT_EQ(t.Record().ErrorCount, 2);
    ASSERT_EQ(t.Record().TaskCount, 2);

    t.Random.QueueTask(9, 10, 3, 4);
    t.Trainer.ResetCounters();
    EXPECT_EQ(t.Record().ErrorCount, 0);
    EXPECT_EQ(t.Record().Lbl_osh, "0");
    // The reset ends with a freshly drawn task that counts itself, so the counter stands at 1 and
    // not 0.
    EXPECT_EQ(t.Record().TaskCount, 1);
    EXPECT_EQ(t.Record().Lbl_zad, "1");
    EXPECT_EQ(t.Record().Lbl_ch1, "9");
    EXPECT_EQ(t.Record().CommonDenominator, 20);
}

// The board measures the texts it is given, so each hook must run exactly when the record holds
// what that layout step is to measure.
TEST(TrainerRoad, HooksRunAtTheirPointsWithTheRecordAsItThenStands) {
    // The fixture clears the calls made by the start, so the list below holds only what the keys
    // cause.
    TTrainerFixture t(TOperation::opAdd, 2, 3, 3, 4);
    t.Type(1, "12");
    t.Trainer.CheckStep(Step(1));
    t.Type(2, "4");
    t.Trainer.CheckStep(Step(2));
    t.Type(3, "3");
    t.Trainer.CheckStep(Step(3));
    t.Type(4, "17");
    t.Trainer.ClearEntry(Step(4));
    t.Random.QueueTask(5, 6, 7, 8);
    t.Trainer.NewTask();

    // One call for each digit of 12, one for the right check of step 3, one for each digit of 17
    // and two for the new task. The digits of steps 2 and 3, the first two checks and the clearing
    // call no hook.
    const std::vector<std::string> expected = {"LayoutExpandedFraction", "LayoutExpandedFraction",
                                               "LayoutResultFraction",   "FitResultNumerator",
                                               "FitResultNumerator",     "ResetBoardGeometry",
                                               "FitGivenFractions"};
    // Asserted rather than expected, because the lines below index seven calls.
    ASSERT_EQ(t.Board.Names(), expected);
    const auto& calls = t.Board.Calls;

    // A step-1 digit: the expanded fraction is written, the digit not yet appended.
    EXPECT_EQ(calls[0].Seen.Lbl_ch3, "2");
    EXPECT_EQ(calls[0].Seen.Lbl_ch4, "3");
    EXPECT_EQ(calls[0].Seen.Lbl_pl2, "+");
    EXPECT_EQ(calls[0].Seen.Lbl_dm1, "/");
    EXPECT_EQ(calls[0].Seen.Lbl_dm2, "/");
    EXPECT_EQ(calls[0].Seen.Lbl_zn3, "");
    // The second digit finds the first one in place and is itself still to come.
    EXPECT_EQ(calls[1].Seen.Lbl_zn3, "1");

    // The result begun after the verdict, before its group is shown.
    EXPECT_EQ(calls[2].Seen.Mn2_ver.Text, "верно");
    EXPECT_EQ(calls[2].Seen.Lbl_r2, "=");
    EXPECT_EQ(calls[2].Seen.Lbl_zn5, "12");
    EXPECT_FALSE(calls[2].Seen.GB_04Visible);

    // A step-4 digit is fitted after it is appended.
    EXPECT_EQ(calls[3].Seen.Lbl_ch5, "1");
    EXPECT_EQ(calls[4].Seen.Lbl_ch5, "17");

    // A new task: texts emptied before the geometry is reset, marks only after it; the new
    // numbers are written before they are fitted, and counted only after.
    EXPECT_EQ(calls[5].Seen.Lbl_ch3, "");
    EXPECT_EQ(calls[5].Seen.Lbl_r2, "");
    EXPECT_EQ(calls[5].Seen.Lbl_ver.Text, "");
    EXPECT_EQ(calls[5].Seen.Lbl_dm1, "4/");
    EXPECT_EQ(calls[5].Seen.Lbl_ch1, "2");
    EXPECT_TRUE(calls[5].Seen.GB_04Visible);
    EXPECT_EQ(calls[6].Seen.Lbl_dm1, "");
    EXPECT_FALSE(calls[6].Seen.GB_04Visible);
    EXPECT_EQ(calls[6].Seen.Lbl_ch1, "5");
    EXPECT_EQ(calls[6].Seen.Lbl_zn2, "8");
    EXPECT_EQ(calls[6].Seen.TaskCount, 1);
}

}  // namespace
}  // namespace exercise
