/*
 * Pins how DrawTask turns four random draws into a task. Scripted draws go through
 * TScriptedRandom, which plays them back and notes the range asked for at each draw, so both the
 * finished task and the order of the draws are compared. The least common multiple is compared
 * with fixed pairs and with a plain search, and a long run on TEntropyRandomSource then looks for
 * a task that leaves the stated bounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "ScriptedBoard.h"
#include "exercise/TaskDrawing.h"

namespace exercise {
namespace {

using testing::TScriptedRandom;

// One row of the drawing table. The operation matters because a subtraction may reorder its two
// fractions after they are drawn, while a sum keeps them.
struct TDrawCase {
    const char* Name;
    TOperation Operation;
    std::int32_t Draws[4];  // the raw draws, before "2 +"
    TTask Expected;
};

TEST(TaskDrawing, ScriptedDrawsGiveTheTaskByTheDrawingRules) {
    constexpr auto sub = TOperation::opSubtract;
    constexpr auto add = TOperation::opAdd;
    // Each draw is its number less 2. In "both second rules in turn", 0, 4, 3, 3 read as 2/6 and
    // 5/5; the second denominator moves to 6 past its numerator, then to 7 past the first
    // denominator, which gives 5/7.
    const TDrawCase cases[] = {
        {"larger first, sum", add, {1, 2, 0, 1}, {3, 4, 2, 3}},
        {"smaller first, sum is never reordered", add, {0, 1, 1, 2}, {2, 3, 3, 4}},
        {"first denominator equal to its numerator moves up", add, {3, 3, 0, 1}, {5, 6, 2, 3}},
        {"second denominator equal to its numerator moves up", add, {0, 1, 3, 3}, {2, 3, 5, 6}},
        {"second denominator equal to the first moves up", add, {0, 4, 0, 4}, {2, 6, 2, 7}},
        {"both second rules in turn", add, {0, 4, 3, 3}, {2, 6, 5, 7}},
        {"7/7 can come out second", add, {1, 4, 5, 4}, {3, 6, 7, 7}},
        {"larger first stays first", sub, {1, 2, 0, 1}, {3, 4, 2, 3}},
        {"smaller first changes places", sub, {0, 1, 1, 2}, {3, 4, 2, 3}},
        {"7/7 drawn second stands first", sub, {1, 4, 5, 4}, {7, 7, 3, 6}},
        {"equal values keep the drawn order", sub, {0, 2, 1, 4}, {2, 4, 3, 6}},
        {"equal values keep the drawn order, other way", sub, {1, 4, 0, 2}, {3, 6, 2, 4}},
        {"largest draws", add, {17, 17, 24, 24}, {19, 20, 26, 27}},
    };
    for (const auto& drawCase : cases) {
        SCOPED_TRACE(drawCase.Name);
        TScriptedRandom random;
        random.Queue({drawCase.Draws[0], drawCase.Draws[1], drawCase.Draws[2], drawCase.Draws[3]});
        EXPECT_EQ(DrawTask(random, drawCase.Operation), drawCase.Expected);
        const std::vector<std::pair<std::int32_t, std::int32_t>> ranges = {
            {0, 17}, {0, 17}, {0, 24}, {0, 24}};
        // The low and high bounds come from the calls themselves, so a draw made over a wider
        // range fails here even when its scripted value fits.
        EXPECT_EQ(random.Ranges, ranges) << "four draws, in order, over the stated ranges";
    }
}

// The tests pose their tasks through DrawsFor and draw over kTaskDraws: both pinned here, so a
// changed range is made in TaskDrawing.h alone and every test's generator follows it.
TEST(TaskDrawing, TheTestsDrawsPoseTheirTaskOverTheStatedRanges) {
    EXPECT_EQ(kFirstFractionDrawn.Smallest, 2);
    EXPECT_EQ(kFirstFractionDrawn.Largest, 19);
    EXPECT_EQ(kSecondFractionDrawn.Smallest, 2);
    EXPECT_EQ(kSecondFractionDrawn.Largest, 26);
    const TTask tasks[] = {{2, 3, 3, 4}, {19, 18, 26, 25}, {7, 12, 5, 6}, {2, 4, 3, 6}};
    for (const TOperation operation : {TOperation::opAdd, TOperation::opSubtract}) {
        for (const TTask& task : tasks) {
            TScriptedRandom random;
            const std::array<std::int32_t, 4> draws =
                DrawsFor(task.FirstNumerator, task.FirstDenominator, task.SecondNumerator,
                         task.SecondDenominator);
            random.Queue({draws.begin(), draws.end()});
            TTask drawn = DrawTask(random, operation);
            // A subtraction puts the larger fraction first, so 2/3 and 3/4 come back as 3/4 and
            // 2/3 and are swapped back before comparing. 19/18 is already larger than 26/25 and
            // comes back as posed, so swapping every time would break that case.
            if (operation == TOperation::opSubtract && drawn != task) {
                std::swap(drawn.FirstNumerator, drawn.SecondNumerator);
                std::swap(drawn.FirstDenominator, drawn.SecondDenominator);
            }
            EXPECT_EQ(drawn, task) << task.FirstNumerator << "/" << task.FirstDenominator;
        }
    }
}

// The search the school method describes: the smallest multiple of the smaller denominator that
// the larger one divides.
std::int32_t SearchCommonDenominator(std::int32_t a, std::int32_t b) {
    const std::int32_t small = std::min(a, b);
    const std::int32_t large = std::max(a, b);
    // Ends at i = large at the latest, since small * large is divisible by large. For 4 and 6 it
    // tries 4, 8 and 12 and stops at i = 3.
    for (std::int32_t i = 1; i <= large; ++i) {
        if (small * i % large == 0) return small * i;
    }
    return -1;
}

TEST(TaskDrawing, CommonDenominatorIsTheLeastCommonMultiple) {
    const std::int32_t pairs[][3] = {{4, 6, 12},    {3, 5, 15},    {2, 8, 8}, {8, 2, 8},
                                     {19, 20, 380}, {20, 27, 540}, {3, 4, 12}};
    for (const auto& pair : pairs) {
        EXPECT_EQ(CommonDenominatorOf(pair[0], pair[1]), pair[2]) << pair[0] << ", " << pair[1];
    }
    // The upper bounds are the largest denominators a task can have: 19 moved up to 20, and 26
    // moved up to 27.
    for (std::int32_t first = 2; first <= 20; ++first) {
        for (std::int32_t second = 2; second <= 27; ++second) {
            ASSERT_EQ(CommonDenominatorOf(first, second), SearchCommonDenominator(first, second))
                << first << ", " << second;
        }
    }
}

// Many draws of the program's own generator keep every promise a task makes.
TEST(TaskDrawing, RealGeneratorKeepsTheRangesAndRules) {
    for (const TOperation operation : {TOperation::opAdd, TOperation::opSubtract}) {
        SCOPED_TRACE(operation == TOperation::opAdd ? "add" : "subtract");
        TEntropyRandomSource random;
        random.Randomize();
        // With uniform draws about one subtraction in 1200 puts such a fraction first, so 200000
        // rounds without one would point to a lost reordering or denominator rule.
        bool sawSevenSevenFirst = false;
        for (int round = 0; round < 200000; ++round) {
            const TTask task = DrawTask(random, operation);
            ASSERT_NE(task.FirstDenominator, task.SecondDenominator);
            const std::int32_t common =
                CommonDenominatorOf(task.FirstDenominator, task.SecondDenominator);
            ASSERT_LE(common, 540);
            const std::int32_t left = task.FirstNumerator * (common / task.FirstDenominator);
            const std::int32_t right = task.SecondNumerator * (common / task.SecondDenominator);
            if (operation == TOperation::opAdd) {
                ASSERT_GE(task.FirstNumerator, 2);
                ASSERT_LE(task.FirstNumerator, 19);
                ASSERT_GE(task.FirstDenominator, 2);
                ASSERT_LE(task.FirstDenominator, 20);
                ASSERT_GE(task.SecondNumerator, 2);
                ASSERT_LE(task.SecondNumerator, 26);
                ASSERT_LE(task.SecondDenominator, 27);
                ASSERT_NE(task.FirstNumerator, task.FirstDenominator);
                // The largest sum is 19/20 + 26/27: 19 * 27 + 26 * 20 = 513 + 520 = 1033 over 540.
                ASSERT_LE(left + right, 1033);
            } else {
                ASSERT_GE(left, right) << "the first fraction is never the smaller";
                // The widest difference is 26/2 - 2/19 over 38: 494 - 4 = 490.
                ASSERT_LE(left - right, 490);
                sawSevenSevenFirst |= task.FirstNumerator == task.FirstDenominator;
            }
        }
        if (operation == TOperation::opSubtract) {
            EXPECT_TRUE(sawSevenSevenFirst) << "a fraction like 7/7 drawn second can stand first";
        }
    }
}

}  // namespace
}  // namespace exercise
