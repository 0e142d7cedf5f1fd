// The application object: it owns Qt's application, loads the embedded fonts and knows the
// application's title, which titles every message box. The title is the program file's name
// without folder and extension, every letter after the first in lower case ("DiffTrainer" gives
// "Difftrainer").
#pragma once

#include <QApplication>
#include <QString>
#include <memory>

namespace toolkit {

class TApplication {
  public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Runs the message loop until the last window closes; the program's exit status.
    int Run();

    [[nodiscard]] static QString TitleFromProgramPath(const QString& path);
    // The title of the running application (empty before a TApplication exists).
    [[nodiscard]] static QString Title();

  private:
    std::unique_ptr<QApplication> Application_;
};

}  // namespace toolkit
