// The geometry of the board's labels and shapes, over the state the board model keeps.
//
// A self-sizing label takes the width of its text drawn on one line in its font (an empty text
// measures as one space); a right-aligned one keeps its right edge when it resizes, any other its
// left edge. Switching self-sizing on resizes at once; switching it off keeps the width. A label
// that is not self-sizing keeps its width whatever its text. Self-sizing changes the width only:
// tops and heights stay as designed. Setting the caption a label already shows changes nothing.
#pragma once

#include <string>

#include "TControlState.h"
#include "TTextMeasure.h"

namespace form {

class TLabelGeometry {
  public:
    // The state and the measure must outlive the geometry.
    TLabelGeometry(TControlState& state, TAlignment alignment, TFont font,
                   const TTextMeasure& measure);

    void SetCaption(const std::string& text);
    void SetAutoSize(bool autoSize);
    void SetLeft(int left);
    void SetWidth(int width);

    [[nodiscard]] int Left() const { return State_->Left; }
    [[nodiscard]] int Width() const { return State_->Width; }
    [[nodiscard]] int Right() const { return State_->Left + State_->Width; }

  private:
    void FitToText();

    TControlState* State_;
    TAlignment Alignment_;
    TFont Font_;
    const TTextMeasure* Measure_;
};

// A fraction bar or a counter's box; a width of 0 shows nothing.
class TShapeGeometry {
  public:
    explicit TShapeGeometry(TControlState& state) : State_(&state) {}

    void SetLeft(int left) { State_->Left = left; }
    void SetWidth(int width) { State_->Width = width; }

    [[nodiscard]] int Left() const { return State_->Left; }
    [[nodiscard]] int Width() const { return State_->Width; }
    [[nodiscard]] int Right() const { return State_->Left + State_->Width; }

  private:
    TControlState* State_;
};

}  // namespace form
