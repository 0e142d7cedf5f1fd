/*
 * Places the board's fractions from left to right by reading the edges and widths of some controls
 * and setting those of others. Nothing is stored here: the controls carry the state, so each step
 * builds on what earlier ones left in them. The given fractions start from the left edge of
 * Shape1, the expanded one from that of Lbl_ch3, and the result from the right edge of Shape3, so
 * LayoutExpandedFraction must run before LayoutResultFraction. The pointers are used unchecked, so
 * all those a step touches must be set.
 */
#include "TBoardLayout.h"

namespace form {

namespace {

// Both numbers of a given fraction and its bar take the width of the wider number.
void FitFraction(TLabelGeometry* numerator, TLabelGeometry* denominator, TShapeGeometry* bar) {
    if (denominator->Width() > numerator->Width()) {
        numerator->SetWidth(denominator->Width());
        bar->SetWidth(denominator->Width());
    } else {
        denominator->SetWidth(numerator->Width());
        bar->SetWidth(numerator->Width());
    }
}

}  // namespace

void ResetBoardGeometry(const TBoardControls& board) {
    for (TShapeGeometry* bar : {board.Shape1, board.Shape2, board.Shape3, board.Shape5}) {
        bar->SetWidth(0);
    }
    for (TLabelGeometry* number : {board.Lbl_ch1, board.Lbl_zn1, board.Lbl_ch2, board.Lbl_zn2,
                                   board.Lbl_ch3, board.Lbl_zn3, board.Lbl_ch4, board.Lbl_zn5}) {
        number->SetAutoSize(true);
    }
}

// With Shape1 at 190 and numbers 24 and 48 wide, the bar becomes 48 wide and ends at 238, so the
// sign starts at 248; a sign 27 wide puts the second fraction at 285.
void FitGivenFractions(const TBoardControls& board) {
    for (TLabelGeometry* number : {board.Lbl_ch1, board.Lbl_zn1, board.Lbl_ch2, board.Lbl_zn2}) {
        number->SetAutoSize(false);
    }
    FitFraction(board.Lbl_ch1, board.Lbl_zn1, board.Shape1);
    board.Lbl_pl1->SetLeft(board.Shape1->Right() + kSignGap);

    const int second = board.Lbl_pl1->Right() + kSignGap;
    board.Shape2->SetLeft(second);
    board.Lbl_ch2->SetLeft(second);
    board.Lbl_zn2->SetLeft(second);
    FitFraction(board.Lbl_ch2, board.Lbl_zn2, board.Shape2);
    board.Lbl_r1->SetLeft(board.Shape2->Right() + kSignGap);
}

void LayoutExpandedFraction(const TBoardControls& board) {
    board.Lbl_dm1->SetLeft(board.Lbl_ch3->Left() - board.Lbl_dm1->Width());
    board.Lbl_pl2->SetLeft(board.Lbl_ch3->Right() + kSignGap);
    board.Lbl_ch4->SetLeft(board.Lbl_pl2->Right() + kSignGap);
    board.Lbl_dm2->SetLeft(board.Lbl_ch4->Left() - board.Lbl_dm2->Width());
    // Needs Lbl_ch4 in its new place: terms 48 wide from 390 with a sign of 27 end at 533, giving
    // a bar of 143.
    board.Shape3->SetWidth(board.Lbl_ch4->Right() - board.Lbl_ch3->Left());
    board.Lbl_zn3->SetAutoSize(false);
    board.Lbl_zn3->SetWidth(board.Shape3->Width());
}

void LayoutResultFraction(const TBoardControls& board) {
    board.Lbl_r2->SetLeft(board.Shape3->Right() + kSignGap);
    const int result = board.Lbl_r2->Right() + kSignGap;
    board.Shape5->SetLeft(result);
    board.Lbl_zn5->SetLeft(result);
    board.Lbl_ch5->SetLeft(result);
    board.Shape5->SetWidth(board.Lbl_zn5->Width());
}

// Self-sizing comes back on first so that the texts' own widths are compared, not the width
// stretched for an earlier digit; otherwise the bar could not shrink after the entry is cleared.
void FitResultNumerator(const TBoardControls& board) {
    board.Lbl_ch5->SetAutoSize(true);
    board.Lbl_zn5->SetAutoSize(true);
    if (board.Lbl_ch5->Width() > board.Lbl_zn5->Width()) {
        board.Shape5->SetWidth(board.Lbl_ch5->Width());
        board.Lbl_zn5->SetAutoSize(false);
        board.Lbl_zn5->SetWidth(board.Shape5->Width());
    } else {
        board.Shape5->SetWidth(board.Lbl_zn5->Width());
        board.Lbl_ch5->SetAutoSize(false);
        board.Lbl_ch5->SetWidth(board.Shape5->Width());
    }
}

void RunLayout(exercise::TLayout layout, const TBoardControls& board) {
    switch (layout) {
        case exercise::TLayout::ResetBoardGeometry:
            return ResetBoardGeometry(board);
        case exercise::TLayout::FitGivenFractions:
            return FitGivenFractions(board);
        case exercise::TLayout::LayoutExpandedFraction:
            return LayoutExpandedFraction(board);
        case exercise::TLayout::LayoutResultFraction:
            return LayoutResultFraction(board);
        case exercise::TLayout::FitResultNumerator:
            return FitResultNumerator(board);
    }
}

}  // namespace form
