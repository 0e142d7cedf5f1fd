// The four answer steps of a task, in the order the written method takes them, and where each
// keeps its entry, its mark and its verdict in the record, and which group a right answer opens.
// The steps say nothing of keys or controls: the form's tables name those.
#pragma once

#include <array>
#include <string>

#include "TExercise.h"

namespace exercise {

enum class TStep {
    stCommonDenominator,  // step 1: the least common multiple of the two denominators
    stFirstMultiplier,    // step 2: the additional multiplier of the first fraction
    stSecondMultiplier,   // step 3: the additional multiplier of the second fraction
    stResultNumerator,    // step 4: the numerator of the result over the common denominator
};

inline constexpr std::array kSteps{TStep::stCommonDenominator, TStep::stFirstMultiplier,
                                   TStep::stSecondMultiplier, TStep::stResultNumerator};

struct TStepFields {
    // The digits as typed. Steps 1 and 4 keep them in the label that shows them.
    std::string TExercise::*Entry;
    // What the board shows of the entry; a multiplier is shown as its mark, "3/".
    std::string TExercise::*Mark;
    TVerdict TExercise::*Verdict;
    // The group that a right answer shows and a wrong one hides; none after step 4.
    bool TExercise::*Opens;
};

inline constexpr std::array<TStepFields, kSteps.size()> kStepFields{{
    {&TExercise::Lbl_zn3, &TExercise::Lbl_zn3, &TExercise::Nod_ver, &TExercise::GB_02Visible},
    {&TExercise::Multiplier1Entry, &TExercise::Lbl_dm1, &TExercise::Mn1_ver,
     &TExercise::GB_03Visible},
    {&TExercise::Multiplier2Entry, &TExercise::Lbl_dm2, &TExercise::Mn2_ver,
     &TExercise::GB_04Visible},
    {&TExercise::Lbl_ch5, &TExercise::Lbl_ch5, &TExercise::Lbl_ver, nullptr},
}};

[[nodiscard]] constexpr const TStepFields& FieldsOf(TStep step) {
    return kStepFields.at(static_cast<std::size_t>(step));
}

// The step as the pupil counts them, 1 to 4.
[[nodiscard]] constexpr int StepNumber(TStep step) {
    return static_cast<int>(step) + 1;
}

}  // namespace exercise
