#include "toolkit/TFonts.h"

#include <fontconfig/fontconfig.h>

#include <QByteArray>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QResource>

namespace toolkit {

namespace {

const QString kSans = QStringLiteral("Liberation Sans");

}  // namespace

void UseClassicTrueTypeHinting() {
    // FreeType's default interpreter (version 40) hints vertically only, and its advances are
    // then the rounded outline widths: "задания" in Arial 19 would measure 74 instead of 70.
    // FreeType reads this variable when Qt initialises it, at the first font engine; the last
    // setting of a property wins, so the desktop's other properties are kept.
    static constexpr char kClassic[] = "truetype:interpreter-version=35";
    QByteArray properties = qgetenv("FREETYPE_PROPERTIES");
    if (!properties.endsWith(kClassic)) {
        if (!properties.isEmpty()) {
            properties += ' ';
        }
        properties += kClassic;
        qputenv("FREETYPE_PROPERTIES", properties);
    }
}

void UseEmbeddedFontsOnly() {
    // Qt's own call to FcInit then keeps the configuration that is current.
    FcConfig* empty = FcConfigCreate();
    FcConfigSetCurrent(empty);
    FcConfigDestroy(empty);
}

void LoadEmbeddedFonts() {
    static bool loaded = false;
    // Qt's font database exists only with a GUI application; a later call then still loads.
    if (loaded || QGuiApplication::instance() == nullptr) {
        return;
    }
    loaded = true;
    for (const char* file : {":/toolkit/fonts/LiberationSerif-Regular.ttf",
                             ":/toolkit/fonts/LiberationSans-Regular.ttf"}) {
        const QResource font(QString::fromLatin1(file));
        // The resource stays in the program for its whole run, so Qt and FreeType read the font
        // where it lies rather than from a copy.
        const QByteArray data =
            font.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char*>(font.data()),
                                          static_cast<qsizetype>(font.size()))
                : font.uncompressedData();
        if (data.isEmpty() || QFontDatabase::addApplicationFontFromData(data) < 0) {
            qWarning("toolkit: cannot load the embedded font %s", file);
        }
    }
}

void UseEmbeddedSansForDesktopTexts() {
    QFont desktop = QGuiApplication::font();
    desktop.setFamily(kSans);
    QGuiApplication::setFont(desktop);
}

QFont MakeFont(const TFontSpec& designed) {
    QFont font(designed.Family);
    font.setPixelSize(designed.Height);
    // Windows measured the design with hinted, whole-pixel advances and no pair kerning. An
    // explicit full hinting overrides the desktop's choice and, with the classic interpreter,
    // gives each glyph the advance its hints ask for ("12/" in Liberation Serif 27 is 14 + 14 + 8
    // = 36 rather than 34.5), at every scale factor.
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    return font;
}

QSize MeasureText(const TFontSpec& designed, const QString& text) {
    const QFontMetrics metrics(MakeFont(designed));
    return {metrics.horizontalAdvance(text), metrics.height()};
}

}  // namespace toolkit
