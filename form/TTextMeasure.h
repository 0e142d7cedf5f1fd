// How wide and how high a text stands on one line in a font: the one thing the layout asks of
// the platform. Each edition answers it in the family that stands in for the designed font
// (TStandInFonts.h): the desktop from Qt's font metrics, the browser from the web fonts' table of
// hinted advances, a canvas for what that lacks.
#pragma once

#include <string>

#include "TFormDesign.h"

namespace form {

struct TTextSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TTextSize&, const TTextSize&) = default;
};

class TTextMeasure {
  public:
    virtual ~TTextMeasure() = default;
    // The text is UTF-8.
    [[nodiscard]] virtual TTextSize Measure(const std::string& text, const TFont& font) const = 0;
};

}  // namespace form
