#include "web/bindings/TWebTextMeasure.h"

#include "form/TStandInFonts.h"

extern "C" {
// Given by the page (measure.js): the width and height in pixels of a text drawn on one line.
void trainer_measure_text(const char* text, const char* family, int pixelSize, int* width,
                          int* height);
}

namespace web {

std::string WebFontFamily(const std::string& designed) {
    return std::string(form::StandInFamily(designed));
}

form::TTextSize TWebTextMeasure::Measure(const std::string& text, const form::TFont& font) const {
    int width = 0;
    int height = 0;
    trainer_measure_text(text.c_str(), WebFontFamily(font.Family).c_str(), font.PixelSize, &width,
                         &height);
    return {width, height};
}

}  // namespace web
