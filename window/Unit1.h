// The trainer's window, Form1 of class TForm1: the board with the given, expanded and result
// fractions, the four step groups with their keypads, the two counters and the three command
// buttons. Every button has one handler, named after it, that runs one operation of the trainer
// and then shows the board from the trainer's record; the window keeps no state of its own.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

#include "exercise/TTrainer.h"
#include "toolkit/TForm.h"
#include "toolkit/TImage.h"
#include "window/BoardLayout.h"

namespace toolkit {
class TLabel;
class TGroupBox;
}  // namespace toolkit

namespace window {

class TForm1 : public toolkit::TForm, private exercise::TBoardHooks {
    Q_OBJECT
  public:
    // Builds the window from its design and runs FormCreate, so the first task is on the board
    // before the window is first shown. The random source, when given, must outlive the window.
    // The board picture is the embedded JPEG unless other bytes are given, as a test of a damaged
    // picture gives them.
    explicit TForm1(exercise::TOperation operation, exercise::TRandomSource* random = nullptr,
                    const QByteArray& picture = EmbeddedPicture());
    ~TForm1() override;

    [[nodiscard]] const exercise::TTrainer& Trainer() const { return *Trainer_; }
    // The baseline JPEG of the board embedded in the program.
    [[nodiscard]] static QByteArray EmbeddedPicture();

    // The window's creation.
    void FormCreate();
    // The command buttons.
    void Btn_dalClick();
    void SpeedButton2Click();
    void SpeedButton3Click();
    // Step 1, the common denominator.
    void SpeedButton27Click();
    void SpeedButton28Click();
    void SpeedButton29Click();
    void SpeedButton30Click();
    void SpeedButton31Click();
    void SpeedButton32Click();
    void SpeedButton33Click();
    void SpeedButton34Click();
    void SpeedButton35Click();
    void SpeedButton36Click();
    void SpeedButton37Click();
    void SpeedButton38Click();
    // Step 2, the multiplier of the first fraction.
    void SpeedButton39Click();
    void SpeedButton40Click();
    void SpeedButton41Click();
    void SpeedButton42Click();
    void SpeedButton43Click();
    void SpeedButton44Click();
    void SpeedButton45Click();
    void SpeedButton46Click();
    void SpeedButton47Click();
    void SpeedButton48Click();
    void SpeedButton49Click();
    void SpeedButton50Click();
    // Step 3, the multiplier of the second fraction.
    void SpeedButton51Click();
    void SpeedButton52Click();
    void SpeedButton53Click();
    void SpeedButton54Click();
    void SpeedButton55Click();
    void SpeedButton56Click();
    void SpeedButton57Click();
    void SpeedButton58Click();
    void SpeedButton59Click();
    void SpeedButton60Click();
    void SpeedButton61Click();
    void SpeedButton62Click();
    // Step 4, the numerator of the result.
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton12Click();
    void SpeedButton13Click();
    void SpeedButton14Click();
    void SpeedButton15Click();
    void SpeedButton16Click();
    void SpeedButton17Click();
    void SpeedButton18Click();

  private:
    void CreateControls();
    void BindHandlers();
    void ShowPicture(const toolkit::TDecodedJpeg& picture);

    // Runs one operation of the trainer, shows a failed conversion in the error box, then shows
    // the board.
    template <typename Operation>
    void Perform(Operation operation);
    void PressDigit(int step, int digit);
    void ClearEntry(int step);
    void CheckStep(int step);
    void ShowBoard();

    // The board's hooks: each shows the record first, so the layout measures the texts just set.
    void ResetBoardGeometry() override;
    void FitGivenFractions() override;
    void LayoutExpandedFraction() override;
    void LayoutResultFraction() override;
    void FitResultNumerator() override;
    void ShowMessage(const std::string& text) override;

    [[nodiscard]] toolkit::TLabel* LabelNamed(const QString& name) const;

    std::unique_ptr<exercise::TTrainer> Trainer_;
    QHash<QString, QWidget*> Controls_;
    TBoardControls Board_;
};

// The one window of the running program.
extern TForm1* Form1;

// The program: the application, its window for the given operation, and the message loop.
int RunTrainer(int& argc, char** argv, exercise::TOperation operation);

}  // namespace window
