// The trainer's window, Form1 of class TForm1: the Qt view of the board model (form/), with the
// given, expanded and result fractions, the four step groups with their keypads, the two counters
// and the three command buttons. Every button has one handler, named after it, that runs one
// operation of the model and then shows the model: texts, places, colours and visibility, and the
// boxes the operation left. The window keeps no state of its own.
#pragma once

#include <QByteArray>
#include <memory>
#include <string_view>
#include <vector>

#include "form/TButtonList.h"
#include "form/TFormModel.h"
#include "toolkit/TForm.h"
#include "toolkit/TImage.h"
#include "window/TQtTextMeasure.h"

namespace toolkit {
class TLabel;
}  // namespace toolkit

namespace window {

class TForm1 : public toolkit::TForm {
    Q_OBJECT
  public:
    // Builds the window from its design and runs FormCreate, so the first task is on the board
    // before the window is first shown. The random source, when given, must outlive the window.
    // The board picture is the embedded JPEG unless other bytes are given, as a test of a damaged
    // picture gives them. Throws std::logic_error when the form's tables name a control that its
    // design lacks.
    explicit TForm1(exercise::TOperation operation, exercise::TRandomSource* random = nullptr,
                    const QByteArray& picture = EmbeddedPicture());
    ~TForm1() override;

    [[nodiscard]] const form::TFormModel& Model() const { return *Model_; }
    [[nodiscard]] const exercise::TTrainer& Trainer() const { return Model_->Trainer(); }
    // The baseline JPEG of the board embedded in the program.
    [[nodiscard]] static QByteArray EmbeddedPicture();

    // The window's creation.
    void FormCreate();
    // One handler per button, named after it (form/TButtonList.h): SpeedButton38Click and so on.
#define FORM1_HANDLER(name) void name##Click();
    FORM_BUTTONS(FORM1_HANDLER)
#undef FORM1_HANDLER

  private:
    void CreateControls();
    void BindHandlers();
    void ShowPicture(const toolkit::TDecodedJpeg& picture);

    // Runs the deed of the button so named on the model, then shows what it left; "Закрыть"
    // closes the window.
    void Click(std::string_view name);
    // The model as it stands, then the message boxes and the error box of the operation.
    void Show(const form::TOutcome& outcome);
    // Every control whose state has changed since it was last shown.
    void ShowModel();

    TQtTextMeasure Measure_;
    std::unique_ptr<form::TFormModel> Model_;
    // By the index of each control in the design; Labels_ holds null for other kinds.
    std::vector<QWidget*> Widgets_;
    std::vector<toolkit::TLabel*> Labels_;
    std::vector<form::TControlState> Shown_;
};

// The application's title (form/TApplicationTitle.h) for the program's arguments.
[[nodiscard]] QString ApplicationTitle(int argc, char** argv);

// The program: the application, its window for the given operation, and the message loop. A
// window that cannot be built is told in the error box and ends the program with status 1.
int RunTrainer(int& argc, char** argv, exercise::TOperation operation);

}  // namespace window
