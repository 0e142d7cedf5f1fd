/*
 * Derives the step groups and the deeds of all buttons from the one ordered list FORM_BUTTONS.
 * Position in that list decides the meaning: twelve keys for each step, then three commands.
 * StepGroup reads a table made at compile time, while ButtonDeeds builds its table from those
 * groups on first use, and DeedOf searches it.
 */
#include "TKeys.h"

#include <algorithm>
#include <vector>

#include "TButtonList.h"

namespace form {

namespace {

using exercise::TStep;

#define FORM_BUTTON_NAME(name) std::string_view(#name),
constexpr std::array kButtonNames{FORM_BUTTONS(FORM_BUTTON_NAME)};
#undef FORM_BUTTON_NAME

constexpr std::size_t kKeysPerStep = 12;  // digits 0 to 9, "<<<", "проверка"
constexpr std::size_t kCommands = 3;
// Four steps of twelve keys and three commands make 51 names. The check catches a wrong count, not
// a wrong order.
static_assert(kButtonNames.size() == exercise::kSteps.size() * kKeysPerStep + kCommands);

// The step's value picks its block of twelve names: value 2 starts at 24, so its digits are 24 to
// 33, the clearing key 34 and the checking key 35.
constexpr TStepGroup MakeStepGroup(TStep step, std::string_view group, std::string_view caption,
                                   std::string_view verdict) {
    const std::size_t first = static_cast<std::size_t>(step) * kKeysPerStep;
    TStepGroup made{
        group, caption, verdict, {}, kButtonNames[first + 10], kButtonNames[first + 11]};
    for (std::size_t digit = 0; digit < made.Digits.size(); ++digit) {
        made.Digits[digit] = kButtonNames[first + digit];
    }
    return made;
}

// The rows must follow the values of TStep, since StepGroup uses the step as an index.
constexpr std::array kStepGroups{
    MakeStepGroup(TStep::stCommonDenominator, "GB_01", "НОД", "Nod_ver"),
    MakeStepGroup(TStep::stFirstMultiplier, "GB_02", "1 множитель", "Mn1_ver"),
    MakeStepGroup(TStep::stSecondMultiplier, "GB_03", "2 множитель", "Mn2_ver"),
    MakeStepGroup(TStep::stResultNumerator, "GB_04", "сложить", "Lbl_ver"),
};
static_assert(kStepGroups.size() == exercise::kSteps.size());

std::vector<TButtonDeed> MakeButtonDeeds() {
    std::vector<TButtonDeed> deeds;
    for (const TStep step : exercise::kSteps) {
        const TStepGroup& group = StepGroup(step);
        for (int digit = 0; digit <= 9; ++digit) {
            deeds.push_back(
                {group.Digits[static_cast<std::size_t>(digit)], TDeed::dDigit, step, digit});
        }
        deeds.push_back({group.Clear, TDeed::dClear, step});
        deeds.push_back({group.Check, TDeed::dCheck, step});
    }
    // With 51 names the commands start at 48.
    const std::size_t commands = kButtonNames.size() - kCommands;
    deeds.push_back({kButtonNames[commands], TDeed::dNextTask});
    deeds.push_back({kButtonNames[commands + 1], TDeed::dReset});
    deeds.push_back({kButtonNames[commands + 2], TDeed::dClose});
    return deeds;
}

}  // namespace

// There is no range check, so the step must be one of kSteps.
const TStepGroup& StepGroup(TStep step) {
    return kStepGroups[static_cast<std::size_t>(step)];
}

std::span<const TButtonDeed> ButtonDeeds() {
    // Built on the first call and kept to the program's end, so the returned span stays valid.
    static const std::vector<TButtonDeed> deeds = MakeButtonDeeds();
    return deeds;
}

std::optional<TButtonDeed> DeedOf(std::string_view name) {
    const std::span<const TButtonDeed> deeds = ButtonDeeds();
    const auto found = std::find_if(deeds.begin(), deeds.end(),
                                    [name](const TButtonDeed& deed) { return deed.Name == name; });
    if (found == deeds.end()) {
        return std::nullopt;
    }
    return *found;
}

}  // namespace form
