// A class's results made from its files, as the teacher's page asks the module for them: 30
// pupils' lesson files of 300 tasks each, every fifth task with a wrong entry at each step, made
// once; the figure is MakeClassReport over all of them, the files' reading included.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/keypress/BenchTasks.h"
#include "exercise/TClassReport.h"
#include "exercise/TLessonFile.h"
#include "exercise/TLessonJournal.h"
#include "exercise/TTrainer.h"
#include "exercise/tests/StepNumbers.h"

namespace bench {
namespace {

using exercise::TOperation;
using exercise::testing::Step;

constexpr TOperation kOperation = TOperation::opAdd;
constexpr int kPupils = 30;
constexpr int kTasks = 300;

// A pupil's clock on which each reading is a second later.
class TTickingClock final : public exercise::TLessonClock {
  public:
    [[nodiscard]] std::int64_t Milliseconds() const override { return Now_ += 1000; }

  private:
    mutable std::int64_t Now_ = 0;
};

void Type(exercise::TTrainer& trainer, int step, const std::string& digits) {
    for (const char digit : digits) {
        trainer.PressDigit(Step(step), digit - '0');
    }
}

std::string LessonFile(int pupil) {
    TSeededRandomSource random;
    TTickingClock clock;
    exercise::TLessonJournal journal(clock);
    exercise::TTrainer trainer(kOperation, random, nullptr);
    trainer.SetEvents(&journal);
    trainer.Start();
    for (int task = 0; task < kTasks; ++task) {
        const TAnswers answers = AnswersOf(trainer.Exercise(), kOperation);
        for (int step = 1; step <= 4; ++step) {
            if ((task + pupil) % 5 == 0) {
                Type(trainer, step, WrongAnswer(answers.Steps[step - 1]));
                trainer.CheckStep(Step(step));
                trainer.ClearEntry(Step(step));
            }
            Type(trainer, step, answers.Steps[step - 1]);
            trainer.CheckStep(Step(step));
        }
        trainer.NewTask();
    }
    const exercise::TLessonSubject subject{
        "Ученик " + std::to_string(pupil), "5б", kOperation, "2027-01-15", "09:15",
        "session-" + std::to_string(pupil)};
    return exercise::WriteLessonFile(exercise::MakeReport(journal, subject, true), subject);
}

void BM_ClassReport(benchmark::State& state) {
    std::vector<exercise::TClassFile> files;
    files.reserve(kPupils);
    for (int pupil = 0; pupil < kPupils; ++pupil) {
        files.push_back({"итоги-" + std::to_string(pupil) + ".csv", LessonFile(pupil)});
    }
    while (state.KeepRunning()) {
        const exercise::TClassReport report = exercise::MakeClassReport(files);
        benchmark::DoNotOptimize(report.Pupils.data());
        if (report.Read != kPupils) {
            state.SkipWithError("a file was not read");
        }
    }
    state.counters["files"] = kPupils;
}
BENCHMARK(BM_ClassReport)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench

BENCHMARK_MAIN();
