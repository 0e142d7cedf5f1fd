// The board's text measure on the desktop: Qt's font metrics in the embedded font that stands in
// for the one the form names, so the layout fits the texts exactly as the window draws them.
#pragma once

#include "form/TTextMeasure.h"
#include "toolkit/TFonts.h"

namespace window {

// The embedded font that stands in for a designed one (form/TStandInFonts.h).
[[nodiscard]] toolkit::TFontSpec FontSpecOf(const form::TFont& designed);

class TQtTextMeasure final : public form::TTextMeasure {
  public:
    [[nodiscard]] form::TTextSize Measure(const std::string& text,
                                          const form::TFont& font) const override;
};

}  // namespace window
