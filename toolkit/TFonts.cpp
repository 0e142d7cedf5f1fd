#include "toolkit/TFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

namespace toolkit {

namespace {

const QString kSerif = QStringLiteral("Liberation Serif");
const QString kSans = QStringLiteral("Liberation Sans");

}  // namespace

void LoadEmbeddedFonts() {
    static bool loaded = false;
    // Qt's font database exists only with a GUI application; a later call then still loads.
    if (loaded || QGuiApplication::instance() == nullptr) {
        return;
    }
    loaded = true;
    for (const char* file : {":/toolkit/fonts/LiberationSerif-Regular.ttf",
                             ":/toolkit/fonts/LiberationSans-Regular.ttf"}) {
        QFile font(QString::fromLatin1(file));
        if (!font.open(QIODevice::ReadOnly) ||
            QFontDatabase::addApplicationFontFromData(font.readAll()) < 0) {
            qWarning("toolkit: cannot load the embedded font %s", file);
        }
    }
}

QFont MakeFont(const TFontSpec& spec) {
    static const QHash<QString, QString> families = {
        {QStringLiteral("Times New Roman"), kSerif},
        {QStringLiteral("Arial"), kSans},
        {QStringLiteral("MS Sans Serif"), kSans},
    };
    QFont font(families.value(spec.Name, kSans));
    font.setPixelSize(spec.Height);
    // Windows measured the design with hinted, whole-pixel advances and no pair kerning. Full
    // hinting gives Qt's FreeType engine whole-pixel advances too ("12/" in Times New Roman 27 is
    // 14 + 14 + 8 = 36 rather than 34.5) on every desktop and at every scale factor,
    // since an explicit preference overrides the desktop's setting.
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    return font;
}

}  // namespace toolkit
