// The operation a program drills, fixed for its life: difftrainer subtracts, sumtrainer adds.
#pragma once

#include <string>

namespace exercise {

enum class TOperation { opSubtract, opAdd };

// The sign written between the two terms: an underscore, which in the board's large font and
// raised position reads as a minus, or a plus.
[[nodiscard]] std::string OperationSign(TOperation operation);

}  // namespace exercise
