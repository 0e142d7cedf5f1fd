// The core alone, without a window: the same key presses as the window benchmarks, each timed by
// itself (manual time), with the steps that set it up left out of the figure.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/keypress/BenchTasks.h"
#include "exercise/TLessonJournal.h"
#include "exercise/TTrainer.h"
#include "exercise/tests/StepNumbers.h"

namespace bench {
namespace {

using exercise::TOperation;
using exercise::TTrainer;
using exercise::testing::Step;
using TClock = std::chrono::steady_clock;

constexpr TOperation kOperation = TOperation::opAdd;

void Type(TTrainer& trainer, int step, const std::string& digits) {
    for (const char digit : digits) {
        trainer.PressDigit(Step(step), digit - '0');
    }
}

// Answers the steps before the given one right, so its group is open.
void OpenStep(TTrainer& trainer, int step) {
    const TAnswers answers = AnswersOf(trainer.Exercise(), kOperation);
    for (int done = 1; done < step; ++done) {
        Type(trainer, done, answers.Steps[done - 1]);
        trainer.CheckStep(Step(done));
    }
}

// The clock the browser edition gives its journal, as cheap as the page's.
class TSteadyClock final : public exercise::TLessonClock {
  public:
    [[nodiscard]] std::int64_t Milliseconds() const override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   TClock::now().time_since_epoch())
            .count();
    }
};

// A trainer with the lesson's journal attached when the benchmark's argument asks for it, as the
// browser edition runs it.
struct TJournaledTrainer {
    explicit TJournaledTrainer(bool journal) : Trainer(kOperation, Random, nullptr) {
        if (journal) Trainer.SetEvents(&Journal);
        Trainer.Start();
    }
    TSeededRandomSource Random;
    TSteadyClock Clock;
    exercise::TLessonJournal Journal{Clock};
    TTrainer Trainer;
};

template <typename Operation>
void TimeIt(benchmark::State& state, Operation operation) {
    const TClock::time_point start = TClock::now();
    operation();
    state.SetIterationTime(std::chrono::duration<double>(TClock::now() - start).count());
}

// A digit typed into an emptied entry of its step.
void BM_CoreDigit(benchmark::State& state) {
    const int step = static_cast<int>(state.range(0));
    TSeededRandomSource random;
    TTrainer trainer(kOperation, random, nullptr);
    trainer.Start();
    OpenStep(trainer, step);
    while (state.KeepRunning()) {
        trainer.ClearEntry(Step(step));
        TimeIt(state, [&] { trainer.PressDigit(Step(step), 7); });
    }
}
BENCHMARK(BM_CoreDigit)->ArgName("step")->DenseRange(1, 4)->UseManualTime();

// "проверка", alternately on a right and on a wrong entry, so every check changes the verdict.
void BM_CoreCheck(benchmark::State& state) {
    const int step = static_cast<int>(state.range(0));
    TJournaledTrainer journaled(state.range(1) != 0);
    TTrainer& trainer = journaled.Trainer;
    OpenStep(trainer, step);
    const std::string right = AnswersOf(trainer.Exercise(), kOperation).Steps[step - 1];
    const std::string wrong = WrongAnswer(right);
    bool typeRight = true;
    while (state.KeepRunning()) {
        trainer.ClearEntry(Step(step));
        Type(trainer, step, typeRight ? right : wrong);
        typeRight = !typeRight;
        TimeIt(state, [&] { trainer.CheckStep(Step(step)); });
    }
}
BENCHMARK(BM_CoreCheck)
    ->ArgNames({"step", "journal"})
    ->ArgsProduct({{1, 4}, {0, 1}})
    ->UseManualTime();

// "Далее" after a solved task.
void BM_CoreNext(benchmark::State& state) {
    TJournaledTrainer journaled(state.range(0) != 0);
    TTrainer& trainer = journaled.Trainer;
    while (state.KeepRunning()) {
        OpenStep(trainer, 5);
        TimeIt(state, [&] { trainer.NewTask(); });
    }
}
BENCHMARK(BM_CoreNext)->ArgName("journal")->Arg(0)->Arg(1)->UseManualTime();

// A step-4 digit when the entry already holds the given number of digits. The entry is refilled
// whenever it has grown by a hundredth, so its length stays within 1% of the figure named.
void BM_CoreResultDigit(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    TSeededRandomSource random;
    TTrainer trainer(kOperation, random, nullptr);
    trainer.Start();
    OpenStep(trainer, 4);
    const std::string filling(length, '7');
    while (state.KeepRunning()) {
        if (trainer.Exercise().Lbl_ch5.size() > length + length / 100) {
            trainer.ClearEntry(Step(4));
        }
        if (trainer.Exercise().Lbl_ch5.empty()) {
            Type(trainer, 4, filling);
        }
        TimeIt(state, [&] { trainer.PressDigit(Step(4), 7); });
    }
    state.counters["digits"] = static_cast<double>(trainer.Exercise().Lbl_ch5.size());
}
BENCHMARK(BM_CoreResultDigit)->ArgName("length")->Arg(10)->Arg(1000)->Arg(10000)->UseManualTime();

}  // namespace
}  // namespace bench

BENCHMARK_MAIN();
