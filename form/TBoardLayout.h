// The layout of the fractions on the board. Numbers of different widths sit centred over and
// under bars of fitting length, the signs follow at a fixed gap, and each multiplier mark stands
// at the upper left of its term. Only left edges and widths move; tops and heights stay as
// designed. Each operation works on the texts the labels hold at that moment, so the board model
// shows the record in them before it runs one.
#pragma once

#include "TGeometry.h"

namespace form {

// The gap between a bar or number and the sign after it, and between a sign and the next bar.
inline constexpr int kSignGap = 10;

struct TBoardControls {
    TLabelGeometry* Lbl_ch1 = nullptr;
    TLabelGeometry* Lbl_zn1 = nullptr;
    TShapeGeometry* Shape1 = nullptr;
    TLabelGeometry* Lbl_pl1 = nullptr;
    TLabelGeometry* Lbl_ch2 = nullptr;
    TLabelGeometry* Lbl_zn2 = nullptr;
    TShapeGeometry* Shape2 = nullptr;
    TLabelGeometry* Lbl_r1 = nullptr;
    TLabelGeometry* Lbl_ch3 = nullptr;
    TLabelGeometry* Lbl_dm1 = nullptr;
    TLabelGeometry* Lbl_pl2 = nullptr;
    TLabelGeometry* Lbl_ch4 = nullptr;
    TLabelGeometry* Lbl_dm2 = nullptr;
    TLabelGeometry* Lbl_zn3 = nullptr;
    TShapeGeometry* Shape3 = nullptr;
    TLabelGeometry* Lbl_r2 = nullptr;
    TLabelGeometry* Lbl_ch5 = nullptr;
    TLabelGeometry* Lbl_zn5 = nullptr;
    TShapeGeometry* Shape5 = nullptr;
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

}  // namespace form
