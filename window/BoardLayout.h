// The layout of the fractions on the board. Numbers of different widths sit centred over and
// under bars of fitting length, the signs follow at a fixed gap, and each multiplier mark stands
// at the upper left of its term. Only left edges and widths move; tops and heights stay as
// designed. Each operation measures the texts the labels show at that moment, so the window shows
// the record before it calls one.
#pragma once

#include "toolkit/TLabel.h"
#include "toolkit/TShape.h"

namespace window {

// The gap between a bar or number and the sign after it, and between a sign and the next bar.
inline constexpr int kSignGap = 10;

struct TBoardControls {
    toolkit::TLabel* Lbl_ch1 = nullptr;
    toolkit::TLabel* Lbl_zn1 = nullptr;
    toolkit::TShape* Shape1 = nullptr;
    toolkit::TLabel* Lbl_pl1 = nullptr;
    toolkit::TLabel* Lbl_ch2 = nullptr;
    toolkit::TLabel* Lbl_zn2 = nullptr;
    toolkit::TShape* Shape2 = nullptr;
    toolkit::TLabel* Lbl_r1 = nullptr;
    toolkit::TLabel* Lbl_ch3 = nullptr;
    toolkit::TLabel* Lbl_dm1 = nullptr;
    toolkit::TLabel* Lbl_pl2 = nullptr;
    toolkit::TLabel* Lbl_ch4 = nullptr;
    toolkit::TLabel* Lbl_dm2 = nullptr;
    toolkit::TLabel* Lbl_zn3 = nullptr;
    toolkit::TShape* Shape3 = nullptr;
    toolkit::TLabel* Lbl_r2 = nullptr;
    toolkit::TLabel* Lbl_ch5 = nullptr;
    toolkit::TLabel* Lbl_zn5 = nullptr;
    toolkit::TShape* Shape5 = nullptr;
};

// A new task: every bar back to width 0, the numbers self-sizing again.
void ResetBoardGeometry(const TBoardControls& board);
// The given fractions: each bar as wide as the wider of its two numbers, then the sign, the
// second fraction and the equals sign at their gaps.
void FitGivenFractions(const TBoardControls& board);
// The expanded fraction: both terms and their sign over one bar, the marks against their terms,
// the common denominator centred under the whole bar.
void LayoutExpandedFraction(const TBoardControls& board);
// The result fraction begun after the second equals sign, its bar as wide as its denominator.
void LayoutResultFraction(const TBoardControls& board);
// After each digit of the result numerator: the bar takes the wider of numerator and
// denominator, and the narrower is centred over or under it.
void FitResultNumerator(const TBoardControls& board);

}  // namespace window
