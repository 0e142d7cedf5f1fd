// Helpers for driving the real window in-process: a window on scripted tasks, clicks on its
// controls by name, and the capture of a modal box while it is open.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <memory>
#include <stdexcept>

#include "exercise/TRandomSource.h"
#include "exercise/TaskDrawing.h"
#include "exercise/tests/StepNumbers.h"
#include "exercise/tests/TrainerRules.h"
#include "form/TFormDesign.h"
#include "form/TKeys.h"
#include "toolkit/TLabel.h"
#include "toolkit/TShape.h"
#include "window/Unit1.h"

namespace window::testing {

// The names of a step group's controls as Qt names objects, for the step numbered 1 to 4.
struct TStepControls {
    QString Group;
    QString Digits[10];
    QString Clear;
    QString Check;
    QString Verdict;
};

inline TStepControls StepControls(int step) {
    const form::TStepGroup& group = form::StepGroup(exercise::testing::Step(step));
    auto name = [](std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    TStepControls controls{
        name(group.Group), {}, name(group.Clear), name(group.Check), name(group.Verdict)};
    for (std::size_t digit = 0; digit < group.Digits.size(); ++digit) {
        controls.Digits[digit] = name(group.Digits[digit]);
    }
    return controls;
}

// The button that carries out a key of the core.
inline QString ControlOf(const exercise::testing::TKey& key) {
    using exercise::testing::TKeyKind;
    switch (key.Kind) {
        case TKeyKind::kkDigit:
            return StepControls(key.Step).Digits[key.Digit];
        case TKeyKind::kkClear:
            return StepControls(key.Step).Clear;
        case TKeyKind::kkCheck:
            return StepControls(key.Step).Check;
        case TKeyKind::kkNextTask:
            return QStringLiteral("Btn_dal");
        case TKeyKind::kkReset:
            return QStringLiteral("SpeedButton2");
    }
    return {};
}

// Plays back scripted tasks; each task is four draws that give n1/d1 and n2/d2 directly.
class TScriptedTasks final : public exercise::TRandomSource {
  public:
    void Queue(std::int32_t n1, std::int32_t d1, std::int32_t n2, std::int32_t d2) {
        for (const std::int32_t draw : exercise::DrawsFor(n1, d1, n2, d2)) Draws_.push_back(draw);
    }
    // The raw draws, for tasks that only the "+1" rules reach, such as 19/20 and 26/27.
    void QueueDraws(std::initializer_list<std::int32_t> draws) {
        Draws_.insert(Draws_.end(), draws.begin(), draws.end());
    }
    void Randomize() override {}
    std::int32_t Uniform(std::int32_t low, std::int32_t high) override {
        if (Draws_.empty()) return low;  // 2/3 and 2/3 moved up to 2/4: a task all the same
        const std::int32_t value = Draws_.front();
        Draws_.pop_front();
        if (value < low || value > high) throw std::logic_error("scripted draw out of range");
        return value;
    }

  private:
    std::deque<std::int32_t> Draws_;
};

// A shown window whose first task is n1/d1 and n2/d2; later tasks can be queued on Tasks.
struct TWindowFixture {
    TWindowFixture(exercise::TOperation operation, std::int32_t n1, std::int32_t d1,
                   std::int32_t n2, std::int32_t d2)
        : TWindowFixture(operation, [&](TScriptedTasks& tasks) { tasks.Queue(n1, d1, n2, d2); }) {}

    template <typename Script>
    TWindowFixture(exercise::TOperation operation, Script script)
        : Form([&]() -> TForm1* {
              script(Tasks);
              return new TForm1(operation, &Tasks);
          }()) {
        Form->show();
        (void)QTest::qWaitForWindowExposed(Form.get());
    }

    template <typename Widget = QWidget>
    Widget* Control(const std::string& name) const {
        return Control<Widget>(QString::fromStdString(name));
    }
    template <typename Widget = QWidget>
    Widget* Control(const char* name) const {
        return Control<Widget>(QString::fromUtf8(name));
    }
    template <typename Widget = QWidget>
    Widget* Control(const QString& name) const {
        auto* widget = Form->findChild<Widget*>(name);
        if (!widget) throw std::logic_error("no control " + name.toStdString());
        return widget;
    }
    toolkit::TLabel* Label(const QString& name) const { return Control<toolkit::TLabel>(name); }
    toolkit::TShape* Shape(const QString& name) const { return Control<toolkit::TShape>(name); }
    QString Text(const QString& name) const { return Label(name)->text(); }

    // A real mouse click in the middle of the button, as a pupil makes it.
    void Click(const QString& name) const {
        QTest::mouseClick(Control<QPushButton>(name), Qt::LeftButton);
    }
    // Types a number on a step's keypad.
    void Type(int step, const QString& digits) const {
        for (const QChar digit : digits) Click(StepControls(step).Digits[digit.digitValue()]);
    }
    void Check(int step) const { Click(StepControls(step).Check); }
    // Types and checks the answers of steps 1, 2, ... in turn.
    void Answer(std::initializer_list<const char*> answers) const {
        int step = 1;
        for (const char* answer : answers) {
            Type(step, answer);
            Check(step++);
        }
    }
    void Clear(int step) const { Click(StepControls(step).Clear); }
    // Clicks the keys of a run written in the tests' one notation (exercise/tests/TrainerRules.h).
    void Press(std::string_view keys) const {
        for (const exercise::testing::TKey& key : exercise::testing::ParseKeys(keys)) {
            Click(ControlOf(key));
        }
    }

    TScriptedTasks Tasks;
    std::unique_ptr<TForm1> Form;
};

// Screenshots go to the test's build folder, wherever the test is run from.
inline QString ScreenshotPath(const QString& name) {
    return QStringLiteral(QT_TESTCASE_BUILDDIR "/") + name;
}

// What a modal box showed.
struct TBoxSeen {
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QStringList Buttons;
    bool Modal = false;
};

// While it lives, closes each modal box with its OK button as soon as its message loop runs and
// the watch comes round (every interval milliseconds), and keeps what each box showed.
class TBoxCloser {
  public:
    explicit TBoxCloser(int interval) {
        Watch_.setInterval(interval);
        QObject::connect(&Watch_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            TBoxSeen seen{box->windowTitle(), box->text(), box->icon(), {}, box->isModal()};
            for (QAbstractButton* button : box->buttons()) seen.Buttons << button->text();
            Seen.push_back(seen);
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                ok->click();
            } else {
                box->reject();
            }
        });
        Watch_.start();
    }

    std::vector<TBoxSeen> Seen;

  private:
    QTimer Watch_;
};

// Runs an action that opens modal boxes, closes each with its OK button, and returns what they
// showed.
template <typename Action>
std::vector<TBoxSeen> CaptureBoxes(Action action) {
    TBoxCloser closer(5);
    action();
    return std::move(closer.Seen);
}

}  // namespace window::testing
