// Every start of a program draws fresh tasks: many starts of the trainer as the programs make it
// (its own entropy-seeded source) repeat a first task no more often than chance does, and never
// repeat the first three tasks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "ScriptedBoard.h"
#include "exercise/TTrainer.h"
#include "exercise/TaskDrawing.h"

namespace exercise {
namespace {

using TTaskKey = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t>;

TTaskKey KeyOf(const TTask& task) {
    return {task.FirstNumerator, task.FirstDenominator, task.SecondNumerator,
            task.SecondDenominator};
}

// The chance that two starts draw the same first task: the sum of each task's squared chance,
// over every combination of the four uniform draws.
double ChanceOfEqualFirstTasks(TOperation operation) {
    std::map<TTaskKey, int> ways;
    int combinations = 0;
    const auto top = [](std::size_t draw) {
        return kTaskDraws[draw].Largest - kTaskDraws[draw].Smallest;
    };
    for (std::int32_t n1 = 0; n1 <= top(0); ++n1) {
        for (std::int32_t d1 = 0; d1 <= top(1); ++d1) {
            for (std::int32_t n2 = 0; n2 <= top(2); ++n2) {
                for (std::int32_t d2 = 0; d2 <= top(3); ++d2) {
                    testing::TScriptedRandom draws{n1, d1, n2, d2};
                    ++ways[KeyOf(DrawTask(draws, operation))];
                    ++combinations;
                }
            }
        }
    }
    double chance = 0;
    for (const auto& [task, count] : ways) {
        const double share = static_cast<double>(count) / combinations;
        chance += share * share;
    }
    std::printf("%zu possible first tasks; two starts agree with chance %.3g\n", ways.size(),
                chance);
    return chance;
}

TEST(FreshDraws, ManyStartsRepeatNoMoreThanChanceAllows) {
    constexpr int kStarts = 3000;
    for (const TOperation operation : {TOperation::opAdd, TOperation::opSubtract}) {
        SCOPED_TRACE(operation == TOperation::opAdd ? "add" : "subtract");
        std::map<TTaskKey, int> firsts;
        std::set<std::vector<std::int32_t>> sequences;
        for (int start = 0; start < kStarts; ++start) {
            TTrainer trainer(operation);
            trainer.Start();
            std::vector<std::int32_t> sequence;
            for (int task = 0; task < 3; ++task) {
                const TExercise& board = trainer.Exercise();
                sequence.insert(sequence.end(), {board.FirstNumerator, board.FirstDenominator,
                                                 board.SecondNumerator, board.SecondDenominator});
                if (task == 0) {
                    ++firsts[{board.FirstNumerator, board.FirstDenominator, board.SecondNumerator,
                              board.SecondDenominator}];
                }
                trainer.NewTask();
            }
            sequences.insert(sequence);
        }
        int equalPairs = 0;
        for (const auto& [task, count] : firsts) {
            equalPairs += count * (count - 1) / 2;
        }
        // Pairs of starts with the same first task are near Poisson: allow the expectation and
        // six standard deviations. A clock of coarse ticks, or a seed of few values, gives many
        // times more.
        const double expected = ChanceOfEqualFirstTasks(operation) * kStarts * (kStarts - 1) / 2.0;
        const double allowed = expected + 6 * std::sqrt(expected) + 1;
        std::printf(
            "%d starts: %d pairs with the same first task; chance allows %.1f, expects %.1f\n",
            kStarts, equalPairs, allowed, expected);
        EXPECT_LE(equalPairs, allowed);
        // Three tasks in a row agree by chance with a probability near the cube of the above
        // (about 1e-16 for two starts): any repeat is a repeated seed.
        EXPECT_EQ(sequences.size(), static_cast<std::size_t>(kStarts));
    }
}

}  // namespace
}  // namespace exercise
