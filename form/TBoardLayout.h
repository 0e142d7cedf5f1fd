// The layout of the fractions on the board. Numbers of different widths sit centred over and
// under bars of fitting length, the signs follow at a fixed gap, and each multiplier mark stands
// at the upper left of its term. Only left edges and widths move; tops and heights stay as
// designed. Each operation works on the texts the labels hold at that moment, so the board model
// shows the record in them before it runs one.
#pragma once

#include "TGeometry.h"
#include "exercise/TBoardHooks.h"

namespace form {

// The gap between a bar or number and the sign after it, and between a sign and the next bar.
inline constexpr int kSignGap = 10;

// The controls the layout moves, each written once: FORM_BOARD_LABELS(X) and FORM_BOARD_BARS(X)
// expand X(name) for each, so the model finds every one by its name.
// clang-format off
#define FORM_BOARD_LABELS(X)                                                                       \
    X(Lbl_ch1) X(Lbl_zn1) X(Lbl_pl1) X(Lbl_ch2) X(Lbl_zn2) X(Lbl_r1)                               \
    X(Lbl_ch3) X(Lbl_dm1) X(Lbl_pl2) X(Lbl_ch4) X(Lbl_dm2) X(Lbl_zn3)                              \
    X(Lbl_r2) X(Lbl_ch5) X(Lbl_zn5)
// clang-format on
#define FORM_BOARD_BARS(X) X(Shape1) X(Shape2) X(Shape3) X(Shape5)

struct TBoardControls {
#define FORM_BOARD_LABEL(name) TLabelGeometry* name = nullptr;
#define FORM_BOARD_BAR(name) TShapeGeometry* name = nullptr;
    FORM_BOARD_LABELS(FORM_BOARD_LABEL)
    FORM_BOARD_BARS(FORM_BOARD_BAR)
#undef FORM_BOARD_LABEL
#undef FORM_BOARD_BAR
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

// The layout operation so named.
void RunLayout(exercise::TLayout layout, const TBoardControls& board);

}  // namespace form
