// Every field of the record by name. The board's fields are named after the control that shows
// them (a group's visibility after the group), so an edition shows the record through these
// tables and the tests' judges name what differs by them; a field added to the record is added
// here once, and a test fails until it is.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "TExercise.h"

namespace exercise {

template <typename Field>
struct TNamedField {
    std::string_view Name;
    Field TExercise::*Member;
};

inline constexpr auto kNumberFields = std::to_array<TNamedField<std::int32_t>>({
    {"FirstNumerator", &TExercise::FirstNumerator},
    {"FirstDenominator", &TExercise::FirstDenominator},
    {"SecondNumerator", &TExercise::SecondNumerator},
    {"SecondDenominator", &TExercise::SecondDenominator},
    {"CommonDenominator", &TExercise::CommonDenominator},
    {"TaskCount", &TExercise::TaskCount},
    {"ErrorCount", &TExercise::ErrorCount},
});

// The typed multipliers, which the board shows only through their marks.
inline constexpr auto kEntryFields = std::to_array<TNamedField<std::string>>({
    {"Multiplier1Entry", &TExercise::Multiplier1Entry},
    {"Multiplier2Entry", &TExercise::Multiplier2Entry},
});

// The texts of the board, by the label that shows each.
inline constexpr auto kBoardTexts = std::to_array<TNamedField<std::string>>({
    {"Lbl_ch1", &TExercise::Lbl_ch1},
    {"Lbl_zn1", &TExercise::Lbl_zn1},
    {"Lbl_ch2", &TExercise::Lbl_ch2},
    {"Lbl_zn2", &TExercise::Lbl_zn2},
    {"Lbl_ch3", &TExercise::Lbl_ch3},
    {"Lbl_ch4", &TExercise::Lbl_ch4},
    {"Lbl_pl2", &TExercise::Lbl_pl2},
    {"Lbl_dm1", &TExercise::Lbl_dm1},
    {"Lbl_dm2", &TExercise::Lbl_dm2},
    {"Lbl_zn3", &TExercise::Lbl_zn3},
    {"Lbl_r2", &TExercise::Lbl_r2},
    {"Lbl_ch5", &TExercise::Lbl_ch5},
    {"Lbl_zn5", &TExercise::Lbl_zn5},
    {"Lbl_zad", &TExercise::Lbl_zad},
    {"Lbl_osh", &TExercise::Lbl_osh},
});

// The verdicts, text and colour, by their labels.
inline constexpr auto kBoardVerdicts = std::to_array<TNamedField<TVerdict>>({
    {"Nod_ver", &TExercise::Nod_ver},
    {"Mn1_ver", &TExercise::Mn1_ver},
    {"Mn2_ver", &TExercise::Mn2_ver},
    {"Lbl_ver", &TExercise::Lbl_ver},
});

// Whether each later step group is shown, by the group.
inline constexpr auto kBoardGroups = std::to_array<TNamedField<bool>>({
    {"GB_02", &TExercise::GB_02Visible},
    {"GB_03", &TExercise::GB_03Visible},
    {"GB_04", &TExercise::GB_04Visible},
});

inline constexpr std::size_t kRecordFieldCount = kNumberFields.size() + kEntryFields.size() +
                                                 kBoardTexts.size() + kBoardVerdicts.size() +
                                                 kBoardGroups.size();

}  // namespace exercise
