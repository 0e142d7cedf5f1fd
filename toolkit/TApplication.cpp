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

TApplication::TApplication(int& argc, char** argv, const QString& title) {
    const QByteArray programPath = argc > 0 && argv[0] != nullptr ? QByteArray(argv[0]) : "";
    QtArguments_.push_back(programPath);
    if (const QByteArray platform = PlatformToUse(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"));
        !platform.isEmpty()) {
        QtArguments_.push_back("-platform");
        QtArguments_.push_back(platform);
    }
    for (QByteArray& argument : QtArguments_) {
        QtArgv_.push_back(argument.data());
    }
    QtArgv_.push_back(nullptr);
    QtArgc_ = static_cast<int>(QtArguments_.size());

    UseClassicTrueTypeHinting();
    UseEmbeddedFontsOnly();
    Application_ = std::make_unique<QApplication>(QtArgc_, QtArgv_.data());
    LoadEmbeddedFonts();
    UseEmbeddedSansForDesktopTexts();
    CurrentTitle() = title;
    // Not the display name: Qt would append that to every window caption.
    QApplication::setApplicationName(CurrentTitle());
}

TApplication::~TApplication() {
    CurrentTitle().clear();
}

int TApplication::Run() {
    return QApplication::exec();
}

QByteArray TApplication::PlatformToUse(const QByteArray& userPlatform, const QByteArray& display) {
    if (!userPlatform.isEmpty() || display.isEmpty()) {
        return {};
    }
    // Should the X server named be gone, Qt goes on to Wayland, its own choice there.
    return "xcb;wayland";
}

QString TApplication::Title() {
    return CurrentTitle();
}

}  // namespace toolkit
