/*
 * Writes a label's caption and box into the shared control state and refits the width when a
 * self-sizing label gets a new text or self-sizing is switched on.
 */
#include "TGeometry.h"

#include <utility>

namespace form {

TLabelGeometry::TLabelGeometry(TControlState& state, TAlignment alignment, TFont font,
                               const TTextMeasure& measure)
    : State_(&state), Alignment_(alignment), Font_(std::move(font)), Measure_(&measure) {}

void TLabelGeometry::SetCaption(const std::string& text) {
    if (text == State_->Text) {
        return;
    }
    State_->Text = text;
    if (State_->AutoSize) {
        FitToText();
    }
}

void TLabelGeometry::SetAutoSize(bool autoSize) {
    State_->AutoSize = autoSize;
    if (autoSize) {
        FitToText();
    }
}

void TLabelGeometry::SetLeft(int left) {
    State_->Left = left;
}

void TLabelGeometry::SetWidth(int width) {
    State_->Width = width;
}

void TLabelGeometry::FitToText() {
    const int fitted = Measure_->Measure(State_->Text.empty() ? " " : State_->Text, Font_).Width;
    // Left must move before Width is overwritten, because Right() reads the old width. A label at
    // 350 with width 40 ends at 390; fitted to 60, it moves to 330.
    if (Alignment_ == TAlignment::taRightJustify) {
        State_->Left = Right() - fitted;
    }
    State_->Width = fitted;
}

}  // namespace form
