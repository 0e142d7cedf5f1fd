#include "TKeys.h"

#include <algorithm>
#include <vector>

namespace form {

namespace {

using exercise::TStep;

constexpr std::array<TStepGroup, exercise::kSteps.size()> kStepGroups{{
    {"GB_01",
     "НОД",
     "Nod_ver",
     {"SpeedButton36", "SpeedButton33", "SpeedButton34", "SpeedButton35", "SpeedButton30",
      "SpeedButton31", "SpeedButton32", "SpeedButton27", "SpeedButton28", "SpeedButton29"},
     "SpeedButton37",
     "SpeedButton38"},
    {"GB_02",
     "1 множитель",
     "Mn1_ver",
     {"SpeedButton48", "SpeedButton45", "SpeedButton46", "SpeedButton47", "SpeedButton42",
      "SpeedButton43", "SpeedButton44", "SpeedButton39", "SpeedButton40", "SpeedButton41"},
     "SpeedButton49",
     "SpeedButton50"},
    {"GB_03",
     "2 множитель",
     "Mn2_ver",
     {"SpeedButton60", "SpeedButton57", "SpeedButton58", "SpeedButton59", "SpeedButton54",
      "SpeedButton55", "SpeedButton56", "SpeedButton51", "SpeedButton52", "SpeedButton53"},
     "SpeedButton61",
     "SpeedButton62"},
    {"GB_04",
     "сложить",
     "Lbl_ver",
     {"SpeedButton16", "SpeedButton13", "SpeedButton14", "SpeedButton15", "SpeedButton7",
      "SpeedButton8", "SpeedButton12", "SpeedButton4", "SpeedButton5", "SpeedButton6"},
     "SpeedButton17",
     "SpeedButton18"},
}};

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
    deeds.push_back({"Btn_dal", TDeed::dNextTask});
    deeds.push_back({"SpeedButton2", TDeed::dReset});
    deeds.push_back({"SpeedButton3", TDeed::dClose});
    return deeds;
}

}  // namespace

const TStepGroup& StepGroup(TStep step) {
    return kStepGroups[static_cast<std::size_t>(step)];
}

std::span<const TButtonDeed> ButtonDeeds() {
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
