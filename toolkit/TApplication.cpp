#include "toolkit/TApplication.h"

#include "toolkit/TFonts.h"

namespace toolkit {

namespace {

// The message boxes are free functions, so the running application's title lives here.
QString& CurrentTitle() {
    static QString title;
    return title;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) {
    UseClassicTrueTypeHinting();
    UseEmbeddedFontsOnly();
    Application_ = std::make_unique<QApplication>(argc, argv);
    LoadEmbeddedFonts();
    UseEmbeddedSansForDesktopTexts();
    CurrentTitle() = TitleFromProgramPath(argc > 0 ? QString::fromLocal8Bit(argv[0]) : QString());
    // Not the display name: Qt would append that to every window caption.
    QApplication::setApplicationName(CurrentTitle());
}

TApplication::~TApplication() {
    CurrentTitle().clear();
}

int TApplication::Run() {
    return QApplication::exec();
}

QString TApplication::TitleFromProgramPath(const QString& path) {
    QString name = path.section(QLatin1Char('/'), -1);
    if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot > 0) {
        name.truncate(dot);
    }
    if (name.isEmpty()) {
        return name;
    }
    // A letter outside the Basic Multilingual Plane is two UTF-16 units; keep it whole.
    const qsizetype first = name.front().isHighSurrogate() ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}

QString TApplication::Title() {
    return CurrentTitle();
}

}  // namespace toolkit
