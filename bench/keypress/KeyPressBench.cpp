// One key press as a pupil makes it, in-process on Qt's offscreen platform: a mouse click on the
// real button, the handler and its core operation, showing the board, the layout and the repaint
// of everything the press changed. Only the press is timed (manual time); the clicks that set it
// up are left out. Google Benchmark's "Time" is the mean of the presses; the "median_us" counter
// is their median in microseconds and "painted" how many widgets each press repainted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/Statistics.h"
#include "bench/keypress/BenchTasks.h"
#include "form/TKeys.h"
#include "toolkit/TApplication.h"
#include "toolkit/TLabel.h"
#include "window/Unit1.h"
#include "window/tests/TrainerTesting.h"

namespace bench {
namespace {

using exercise::TOperation;
using TClock = std::chrono::steady_clock;

constexpr TOperation kOperation = TOperation::opAdd;

// Counts the paint events that widgets receive.
class TPaintCounter final : public QObject {
  public:
    TPaintCounter() { QApplication::instance()->installEventFilter(this); }
    ~TPaintCounter() override { QApplication::instance()->removeEventFilter(this); }
    TPaintCounter(const TPaintCounter&) = delete;
    TPaintCounter& operator=(const TPaintCounter&) = delete;
    long long Count = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++Count;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The shown window on seeded tasks.
class TBoard {
  public:
    TBoard() : Form_(std::make_unique<window::TForm1>(kOperation, &Random_)) {
        Form_->show();
        (void)QTest::qWaitForWindowExposed(Form_.get());
        Settle();
    }

    void Click(const QString& name) const {
        QTest::mouseClick(Form_->findChild<QPushButton*>(name), Qt::LeftButton);
    }
    void Type(int step, const std::string& digits) const {
        for (const char digit : digits) {
            Click(window::testing::StepControls(step).Digits[digit - '0']);
        }
    }
    // Delivers what the click posted, the repaint among it; a group shown posts its repaint while
    // the first events are delivered.
    static void Settle() {
        QApplication::processEvents();
        QApplication::processEvents();
    }

    void OpenStep(int step) const {
        const TAnswers answers = Answers();
        for (int done = 1; done < step; ++done) {
            Type(done, answers.Steps[done - 1]);
            Click(window::testing::StepControls(done).Check);
        }
        Settle();
    }
    [[nodiscard]] TAnswers Answers() const {
        return AnswersOf(Form_->Trainer().Exercise(), kOperation);
    }
    [[nodiscard]] std::size_t ResultLength() const {
        return Form_->Trainer().Exercise().Lbl_ch5.size();
    }

    // Times a click and the repaint it causes. Never inlined, so that a profiler can be told to
    // count this alone: valgrind --tool=callgrind --toggle-collect='*TimeClick*'.
    [[gnu::noinline]] void TimeClick(benchmark::State& state, const QString& name) {
        TPaintCounter paints;
        const TClock::time_point start = TClock::now();
        Click(name);
        Settle();
        const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
        state.SetIterationTime(seconds);
        Seconds_.push_back(seconds);
        Paints_ += paints.Count;
    }

    // The median press and the widgets painted per press, over every press timed.
    void Report(benchmark::State& state) const {
        state.counters["median_us"] = MedianOf(Seconds_) * 1e6;
        state.counters["painted"] =
            static_cast<double>(Paints_) / static_cast<double>(Seconds_.size());
    }

  private:
    TSeededRandomSource Random_;
    std::unique_ptr<window::TForm1> Form_;
    std::vector<double> Seconds_;
    long long Paints_ = 0;
};

// A digit typed into an emptied entry of its step.
void BM_KeyPressDigit(benchmark::State& state) {
    const int step = static_cast<int>(state.range(0));
    TBoard board;
    board.OpenStep(step);
    while (state.KeepRunning()) {
        board.Click(window::testing::StepControls(step).Clear);
        TBoard::Settle();
        board.TimeClick(state, window::testing::StepControls(step).Digits[7]);
    }
    board.Report(state);
}
BENCHMARK(BM_KeyPressDigit)->ArgName("step")->DenseRange(1, 4)->UseManualTime();

// "проверка", alternately on a right and on a wrong entry, so every check changes the verdict,
// the error counter or the next group.
void BM_KeyPressCheck(benchmark::State& state) {
    const int step = static_cast<int>(state.range(0));
    TBoard board;
    board.OpenStep(step);
    const std::string right = board.Answers().Steps[step - 1];
    const std::string wrong = WrongAnswer(right);
    bool typeRight = true;
    while (state.KeepRunning()) {
        board.Click(window::testing::StepControls(step).Clear);
        board.Type(step, typeRight ? right : wrong);
        typeRight = !typeRight;
        TBoard::Settle();
        board.TimeClick(state, window::testing::StepControls(step).Check);
    }
    board.Report(state);
}
BENCHMARK(BM_KeyPressCheck)->ArgName("step")->Arg(1)->Arg(4)->UseManualTime();

// "Далее" after a solved task, so the whole board goes back to a new task.
void BM_KeyPressNext(benchmark::State& state) {
    TBoard board;
    while (state.KeepRunning()) {
        board.OpenStep(5);
        board.TimeClick(state, "Btn_dal");
    }
    board.Report(state);
}
BENCHMARK(BM_KeyPressNext)->UseManualTime();

// A step-4 digit when the entry already holds the given number of digits; refilled whenever it
// has grown by a hundredth, so its length stays within 1% of the figure named.
void BM_KeyPressResultDigit(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    TBoard board;
    board.OpenStep(4);
    const std::string filling(length, '7');
    const QString seven = window::testing::StepControls(4).Digits[7];
    while (state.KeepRunning()) {
        if (board.ResultLength() > length + length / 100) {
            board.Click(window::testing::StepControls(4).Clear);
        }
        if (board.ResultLength() == 0) {
            board.Type(4, filling);
        }
        TBoard::Settle();
        board.TimeClick(state, seven);
    }
    board.Report(state);
    state.counters["digits"] = static_cast<double>(board.ResultLength());
}
BENCHMARK(BM_KeyPressResultDigit)
    ->ArgName("length")
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(200)
    ->UseManualTime();

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    toolkit::TApplication application(argc, argv, window::ApplicationTitle(argc, argv));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
