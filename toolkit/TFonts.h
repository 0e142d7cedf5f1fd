// The fonts the controls are drawn in: Liberation Serif and Liberation Sans, embedded in the
// program so that every machine measures alike. A character height in pixels is a Qt pixel size:
// "12" in Liberation Serif 48 measures 48 pixels wide.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace toolkit {

struct TFontSpec {
    QString Family;  // an embedded family: "Liberation Serif" or "Liberation Sans"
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

// The Qt font of that family and pixel size, hinted and spaced as the design was measured.
[[nodiscard]] QFont MakeFont(const TFontSpec& designed);

// The width of a text drawn on one line in that font, and the font's line height.
[[nodiscard]] QSize MeasureText(const TFontSpec& designed, const QString& text);

}  // namespace toolkit
