// What a wrong entry most likely means, worked out from the task and the entry: the product of
// the denominators given for their least common multiple, the numerators added without their
// multipliers, ... It explains a verdict to the teacher and never changes one.
#pragma once

#include <string>

#include "TOperation.h"
#include "TStep.h"
#include "TaskDrawing.h"

namespace exercise {

inline constexpr const char* kOtherMistake = "другая ошибка";

// The meaning of an entry judged wrong at the step of the task; kOtherMistake when none fits,
// and empty for an entry that is right or holds no number.
[[nodiscard]] std::string EntryMeaning(const TTask& task, TOperation operation, TStep step,
                                       const std::string& entry);

}  // namespace exercise
