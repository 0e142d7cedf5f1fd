// Drawing a task: two fractions with different denominators, in the order the pupil sees them,
// and their common denominator. Knows nothing of the board.
#pragma once

#include <array>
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

// The numbers a fraction's numerator and denominator are drawn from, before a denominator is
// moved up.
struct TDrawnRange {
    std::int32_t Smallest = 0;
    std::int32_t Largest = 0;
};
inline constexpr TDrawnRange kFirstFractionDrawn{.Smallest = 2, .Largest = 19};
inline constexpr TDrawnRange kSecondFractionDrawn{.Smallest = 2, .Largest = 26};

// Each of a task's four draws is asked for as 0..(Largest - Smallest) and added to Smallest:
// the ranges in the order they are drawn.
inline constexpr std::array<TDrawnRange, 4> kTaskDraws{kFirstFractionDrawn, kFirstFractionDrawn,
                                                       kSecondFractionDrawn, kSecondFractionDrawn};

// The four draws that pose n1/d1 and n2/d2 when no denominator is moved up.
[[nodiscard]] constexpr std::array<std::int32_t, 4> DrawsFor(std::int32_t n1, std::int32_t d1,
                                                             std::int32_t n2, std::int32_t d2) {
    return {n1 - kTaskDraws[0].Smallest, d1 - kTaskDraws[1].Smallest, n2 - kTaskDraws[2].Smallest,
            d2 - kTaskDraws[3].Smallest};
}

// Four draws in a fixed order (kTaskDraws): first numerator, first denominator moved up by one
// when it equals the numerator, second numerator, second denominator moved up by one when it
// equals its numerator and once more when it equals the first denominator. Subtraction then puts
// the larger fraction first, so the difference is never negative.
[[nodiscard]] TTask DrawTask(TRandomSource& random, TOperation operation);

// The least common multiple of two positive denominators.
[[nodiscard]] std::int32_t CommonDenominatorOf(std::int32_t first, std::int32_t second);

}  // namespace exercise
