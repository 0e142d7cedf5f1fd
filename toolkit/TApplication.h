// The application object: it owns Qt's application, loads the embedded fonts and knows the
// application's title, which titles every message box; the program gives it the title.
//
// The trainer takes no command line. Qt reads options of its own (-style, -stylesheet,
// -platform, -reverse...) from the arguments it is handed, so it is handed the program's path
// alone; the platform's environment (QT_QPA_PLATFORM, QT_SCALE_FACTOR, the accessibility
// switches) works as for any Qt program. When the user names no platform and an X server is at
// hand, as under XWayland on a Wayland desktop, the window goes to X11, where it can stay on top
// and place itself at the centre of the desktop, which a Wayland window cannot.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace toolkit {

class TApplication {
  public:
    TApplication(int& argc, char** argv, const QString& title);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Runs the message loop until the last window closes; the program's exit status.
    int Run();

    // The title of the running application (empty before a TApplication exists).
    [[nodiscard]] static QString Title();
    // The platforms Qt is to try, in Qt's "first;fallback" form, given the user's
    // QT_QPA_PLATFORM and DISPLAY; empty leaves the choice to Qt.
    [[nodiscard]] static QByteArray PlatformToUse(const QByteArray& userPlatform,
                                                  const QByteArray& display);

  private:
    // What Qt is handed as its command line; it keeps pointers into it for its whole life.
    std::vector<QByteArray> QtArguments_;
    std::vector<char*> QtArgv_;
    int QtArgc_ = 0;
    std::unique_ptr<QApplication> Application_;
};

}  // namespace toolkit
