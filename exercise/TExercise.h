// The one record of the trainer's state: the task's numbers, the two counters, the typed
// multipliers and everything the board shows that changes while the program runs. It holds data
// only; TTrainer changes it and the window copies it into its controls.
#pragma once

#include <cstdint>
#include <string>

#include "TOperation.h"

namespace exercise {

// A verdict's text colour. Until a step is first checked its label keeps the system's
// window-text colour; a check paints it clGreen or clRed.
enum class TColor { clWindowText, clGreen, clRed };

struct TRgb {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    friend bool operator==(const TRgb&, const TRgb&) = default;
};

inline constexpr TRgb clGreenRgb{0, 128, 0};
inline constexpr TRgb clRedRgb{255, 0, 0};

struct TVerdict {
    std::string Text;
    TColor Color = TColor::clWindowText;
    friend bool operator==(const TVerdict&, const TVerdict&) = default;
};

inline constexpr const char* kVerdictRight = "верно";
inline constexpr const char* kVerdictWrong = "ошибка";

// Board fields carry the names of the labels that show them.
struct TExercise {
    // The task.
    std::int32_t FirstNumerator = 0;
    std::int32_t FirstDenominator = 0;
    std::int32_t SecondNumerator = 0;
    std::int32_t SecondDenominator = 0;
    std::int32_t CommonDenominator = 0;

    // Counters since the start or the last reset.
    std::int32_t TaskCount = 0;
    std::int32_t ErrorCount = 0;

    // Digits typed on the keypads of steps 2 and 3, at most three each.
    std::string Multiplier1Entry;
    std::string Multiplier2Entry;

    // The given fractions.
    std::string Lbl_ch1, Lbl_zn1, Lbl_ch2, Lbl_zn2;
    // The expanded fraction; Lbl_zn3 is the step-1 entry itself.
    std::string Lbl_ch3, Lbl_ch4, Lbl_pl2, Lbl_dm1, Lbl_dm2, Lbl_zn3;
    // The result; Lbl_ch5 is the step-4 entry itself.
    std::string Lbl_r2, Lbl_ch5, Lbl_zn5;
    // Verdicts of steps 1 to 4.
    TVerdict Nod_ver, Mn1_ver, Mn2_ver, Lbl_ver;
    // Counters as shown.
    std::string Lbl_zad, Lbl_osh;
    // The step groups after the first, which is always shown.
    bool GB_02Visible = false;
    bool GB_03Visible = false;
    bool GB_04Visible = false;

    friend bool operator==(const TExercise&, const TExercise&) = default;
};

}  // namespace exercise
