// The browser's answer to the form's question of how large a text is: the module imports one
// function, which the page answers from the web fonts it has loaded.
#pragma once

#include <string>

#include "form/TTextMeasure.h"

namespace web {

// The family the page draws a designed font with (form/TStandInFonts.h), which the site carries.
[[nodiscard]] std::string WebFontFamily(const std::string& designed);

class TWebTextMeasure final : public form::TTextMeasure {
  public:
    [[nodiscard]] form::TTextSize Measure(const std::string& text,
                                          const form::TFont& font) const override;
};

}  // namespace web
