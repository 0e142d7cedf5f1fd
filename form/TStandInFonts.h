// The fonts the form is designed in, Times New Roman, Arial and MS Sans Serif, are not on a Linux
// desktop nor in a browser. Both editions draw them in the metric-compatible Liberation Serif and
// Liberation Sans at the designed character height in pixels, so "12" in Times New Roman 48
// measures 48 pixels wide in both.
#pragma once

#include <string_view>

namespace form {

inline constexpr std::string_view kStandInSerif = "Liberation Serif";
inline constexpr std::string_view kStandInSans = "Liberation Sans";

// The family that stands in for the designed one; a name the form does not use maps to sans.
[[nodiscard]] constexpr std::string_view StandInFamily(std::string_view designed) {
    return designed == "Times New Roman" ? kStandInSerif : kStandInSans;
}

}  // namespace form
