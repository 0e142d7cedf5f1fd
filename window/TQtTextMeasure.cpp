#include "window/TQtTextMeasure.h"

#include <QString>

#include "toolkit/TFonts.h"

namespace window {

form::TTextSize TQtTextMeasure::Measure(const std::string& text, const form::TFont& font) const {
    const QSize size = toolkit::MeasureText({QString::fromStdString(font.Family), font.PixelSize},
                                            QString::fromStdString(text));
    return {size.width(), size.height()};
}

}  // namespace window
