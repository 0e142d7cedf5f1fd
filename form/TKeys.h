// The window's buttons by name and what each does: the twelve keys of every step group (digits 0
// to 9, "<<<", "проверка") and the three commands. Both editions bind their buttons through this
// table and the step groups' names, so a key's name and its deed are written once.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "exercise/TStep.h"

namespace form {

enum class TDeed { dDigit, dClear, dCheck, dNextTask, dReset, dClose };

struct TButtonDeed {
    std::string_view Name;
    TDeed Deed = TDeed::dDigit;
    exercise::TStep Step = exercise::TStep::stCommonDenominator;  // for the keys of a step group
    int Digit = 0;                                                // for a digit key
};

// A step's group: its frame, its caption, its verdict label and its keys by digit.
struct TStepGroup {
    std::string_view Group;
    std::string_view Caption;
    std::string_view Verdict;
    std::array<std::string_view, 10> Digits;
    std::string_view Clear;
    std::string_view Check;
};

[[nodiscard]] const TStepGroup& StepGroup(exercise::TStep step);

// Every button: the keys of steps 1 to 4, then "Далее", "Сброс" and "Закрыть".
[[nodiscard]] std::span<const TButtonDeed> ButtonDeeds();

// The deed of the button so named; nothing for a control that is no button.
[[nodiscard]] std::optional<TButtonDeed> DeedOf(std::string_view name);

}  // namespace form
