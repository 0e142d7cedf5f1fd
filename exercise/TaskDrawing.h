// Drawing a task: two fractions with different denominators, in the order the pupil sees them,
// and their common denominator. Knows nothing of the board.
#pragma once

#include <cstdint>

#include "TExercise.h"
#include "TRandomSource.h"

namespace exercise {

struct TTask {
    std::int32_t FirstNumerator = 0;
    std::int32_t FirstDenominator = 0;
    std::int32_t SecondNumerator = 0;
    std::int32_t SecondDenominator = 0;
    friend bool operator==(const TTask&, const TTask&) = default;
};

// Four draws in a fixed order: first numerator 2..19, first denominator 2..19 moved up by one
// when it equals the numerator, second numerator 2..26, second denominator 2..26 moved up by one
// when it equals its numerator and once more when it equals the first denominator. Subtraction
// then puts the larger fraction first, so the difference is never negative.
[[nodiscard]] TTask DrawTask(TRandomSource& random, TOperation operation);

// The least common multiple of two positive denominators.
[[nodiscard]] std::int32_t CommonDenominatorOf(std::int32_t first, std::int32_t second);

}  // namespace exercise
