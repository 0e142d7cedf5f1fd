// The task that most tests work, 2/3 + 3/4, and its right entries step by step: the common
// denominator 12, the multipliers 4 and 3, the result numerator 17 (8 + 9).
#pragma once

#include <array>
#include <cstddef>

namespace exercise::testing {

inline constexpr std::array<const char*, 4> kSumAnswers{"12", "4", "3", "17"};

// The right entry of the step, 1 to 4.
[[nodiscard]] constexpr const char* SumAnswer(int step) {
    return kSumAnswers[static_cast<std::size_t>(step - 1)];
}

}  // namespace exercise::testing
