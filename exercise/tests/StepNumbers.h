// Tests name the steps by number, as the pupil counts them and as tables of cases read best.
#pragma once

#include <stdexcept>

#include "exercise/TStep.h"

namespace exercise::testing {

// Step 1 to 4; any other number is a fault of the test.
[[nodiscard]] inline TStep Step(int number) {
    if (number < 1 || number > static_cast<int>(kSteps.size())) {
        throw std::out_of_range("no step " + std::to_string(number));
    }
    return kSteps[static_cast<std::size_t>(number - 1)];
}

}  // namespace exercise::testing
