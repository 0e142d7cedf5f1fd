// What the key-press benchmarks share: a random source with a fixed seed, so every run works on
// the same tasks, and the right answers of the task on the board, so a benchmark can solve it.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "exercise/TExercise.h"
#include "exercise/TRandomSource.h"

namespace bench {

class TSeededRandomSource final : public exercise::TRandomSource {
  public:
    void Randomize() override { Generator_.seed(kSeed); }
    std::int32_t Uniform(std::int32_t low, std::int32_t high) override {
        return std::uniform_int_distribution<std::int32_t>(low, high)(Generator_);
    }

  private:
    static constexpr std::mt19937::result_type kSeed = 20240601;
    std::mt19937 Generator_{kSeed};
};

// The digits to type at each step, 1 to 4, for the task in the record.
struct TAnswers {
    std::string Steps[4];
};

[[nodiscard]] inline TAnswers AnswersOf(const exercise::TExercise& task,
                                        exercise::TOperation operation) {
    const std::int32_t first = task.CommonDenominator / task.FirstDenominator;
    const std::int32_t second = task.CommonDenominator / task.SecondDenominator;
    const std::int32_t numerator =
        operation == exercise::TOperation::opAdd
            ? task.FirstNumerator * first + task.SecondNumerator * second
            : task.FirstNumerator * first - task.SecondNumerator * second;
    return {{std::to_string(task.CommonDenominator), std::to_string(first), std::to_string(second),
             std::to_string(numerator)}};
}

// A wrong answer of the same length: the right one with its last digit changed.
[[nodiscard]] inline std::string WrongAnswer(std::string right) {
    right.back() = right.back() == '1' ? '2' : '1';
    return right;
}

}  // namespace bench
