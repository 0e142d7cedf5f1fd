// The fonts the form is designed in. Times New Roman, Arial and MS Sans Serif are not on a
// Linux desktop; they map to the metric-compatible Liberation Serif and Liberation Sans, which
// are embedded in the program so that every machine measures the board alike. A character height
// in pixels is a Qt pixel size: "12" in Times New Roman 48 measures 48 pixels wide.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace toolkit {

struct TFontSpec {
    QString Name;    // as the form names it: "Times New Roman", "Arial", "MS Sans Serif"
    int Height = 0;  // character height in pixels
};

// Makes FreeType apply the fonts' own horizontal hinting, as Windows does, so that texts measure
// the whole-pixel widths the form was designed with. It must run before Qt creates its first
// font; TApplication calls it before it creates Qt's application.
void UseClassicTrueTypeHinting();

// Qt finds fonts through fontconfig. The program shows only the fonts it embeds, so fontconfig
// gets an empty configuration before Qt would load the desktop's: start-up then reads no
// configuration files and lists and matches no installed fonts, and no desktop rule changes how
// the board's fonts are drawn. It must run before Qt creates its application; TApplication calls
// it, and then UseEmbeddedSansForDesktopTexts once the fonts are loaded.
void UseEmbeddedFontsOnly();

// Registers the embedded font files with Qt; safe to call more than once. TApplication calls it.
void LoadEmbeddedFonts();

// Texts the form gives no font of its own, such as a message box's, take Liberation Sans at the
// desktop's size: under UseEmbeddedFontsOnly the desktop's own family does not exist.
void UseEmbeddedSansForDesktopTexts();

// The Qt font that stands in for a designed font. Unknown names map to Liberation Sans.
[[nodiscard]] QFont MakeFont(const TFontSpec& designed);

// The width of a text drawn on one line in the font that stands in for a designed one, and the
// font's line height.
[[nodiscard]] QSize MeasureText(const TFontSpec& designed, const QString& text);

}  // namespace toolkit
