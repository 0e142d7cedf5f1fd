/*
 * Turns a designed font into a toolkit font and measures text in it; the window's controls get
 * their fonts through FontSpecOf too, so changing it shifts measured and drawn widths together.
 */
#include "window/TQtTextMeasure.h"

#include <QString>

#include "form/TStandInFonts.h"

namespace window {

toolkit::TFontSpec FontSpecOf(const form::TFont& designed) {
    const std::string_view family = form::StandInFamily(designed.Family);
    return {QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size())),
            designed.PixelSize};
}

form::TTextSize TQtTextMeasure::Measure(const std::string& text, const form::TFont& font) const {
    const QSize size = toolkit::MeasureText(FontSpecOf(font), QString::fromStdString(text));
    return {size.width(), size.height()};
}

}  // namespace window
