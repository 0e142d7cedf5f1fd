// The board's text measure on the desktop: Qt's font metrics in the embedded font that stands in
// for the one the form names, so the layout fits the texts exactly as the window draws them.
#pragma once

#include "form/TTextMeasure.h"

namespace window {

class TQtTextMeasure final : public form::TTextMeasure {
  public:
    [[nodiscard]] form::TTextSize Measure(const std::string& text,
                                          const form::TFont& font) const override;
};

}  // namespace window
