#include "web/bindings/LessonReport.h"

#include <emscripten.h>

#include <memory>
#include <string>

#include "exercise/TLessonJournal.h"
#include "web/bindings/TJsonWriter.h"

namespace web {

namespace {

// performance.now() of the page, which starts with the page and never goes back.
class TPageClock final : public exercise::TLessonClock {
  public:
    [[nodiscard]] std::int64_t Milliseconds() const override {
        return static_cast<std::int64_t>(emscripten_get_now());
    }
};

const TPageClock kPageClock;
std::unique_ptr<exercise::TLessonJournal> Journal;
std::string Report;

const char* EndName(exercise::TTaskEnd end) {
    switch (end) {
        case exercise::TTaskEnd::teOpen:
            return "open";
        case exercise::TTaskEnd::teNext:
            return "next";
        case exercise::TTaskEnd::teReset:
            return "reset";
    }
    return "open";
}

template <typename Counts>
void WriteCounts(TJsonWriter& json, const Counts& counts) {
    json.BeginArray();
    for (const int count : counts) {
        json.Value(count);
    }
    json.EndArray();
}

void WriteTotals(TJsonWriter& json, const exercise::TLessonTotals& totals, std::int64_t now) {
    json.Key("totals")
        .BeginObject()
        .Key("tasks")
        .Value(totals.Tasks)
        .Key("solved")
        .Value(totals.Solved)
        .Key("unsolved")
        .Value(totals.Unsolved)
        .Key("resets")
        .Value(totals.Resets)
        .Key("errors")
        .Value(totals.Errors())
        .Key("unreadable")
        .Value(totals.ReadingFailures)
        .Key("taskMs")
        .Value(totals.TaskMs)
        .Key("lessonMs")
        .Value(totals.Tasks > 0 ? now - totals.StartedAt : 0)
        .Key("wrong");
    WriteCounts(json, totals.Wrong);
    json.Key("missing");
    WriteCounts(json, totals.Missing);
    json.EndObject();
}

void WriteTask(TJsonWriter& json, const exercise::TTaskAccount& task) {
    const exercise::TTask& numbers = task.Task;
    json.BeginObject()
        .Key("count")
        .Value(task.Count)
        .Key("number")
        .Value(task.Number)
        .Key("task")
        .BeginArray()
        .Value(numbers.FirstNumerator)
        .Value(numbers.FirstDenominator)
        .Value(numbers.SecondNumerator)
        .Value(numbers.SecondDenominator)
        .EndArray()
        .Key("add")
        .Value(task.Operation == exercise::TOperation::opAdd)
        .Key("solved")
        .Value(task.Solved)
        .Key("end")
        .Value(EndName(task.End))
        .Key("ms")
        .Value(task.SpentMs)
        .Key("unreadable")
        .Value(task.ReadingFailures)
        .Key("steps")
        .BeginArray();
    for (const exercise::TStepAccount& step : task.Steps) {
        json.BeginObject()
            .Key("checks")
            .Value(step.Checks)
            .Key("wrong")
            .Value(step.Wrong)
            .Key("missing")
            .Value(step.Missing)
            .Key("entries")
            .BeginArray();
        for (const exercise::TStepCheck& check : step.Kept) {
            json.BeginObject()
                .Key("entry")
                .Value(check.Entry)
                .Key("right")
                .Value(check.Right)
                .EndObject();
        }
        json.EndArray().EndObject();
    }
    json.EndArray().EndObject();
}

}  // namespace

void KeepJournal(form::TFormModel& model) {
    Journal = std::make_unique<exercise::TLessonJournal>(kPageClock);
    model.SetTrainerEvents(Journal.get());
}

const exercise::TLessonJournal* CurrentJournal() {
    return Journal.get();
}

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* TrainerReport() {
    using namespace web;
    TJsonWriter json;
    json.BeginObject();
    if (Journal) {
        WriteTotals(json, Journal->Totals(), kPageClock.Milliseconds());
        json.Key("dropped").Value(Journal->Dropped()).Key("tasks").BeginArray();
        for (const exercise::TTaskAccount& task : Journal->Tasks()) {
            WriteTask(json, task);
        }
        json.EndArray();
    }
    json.EndObject();
    Report = json.Text();
    return Report.c_str();
}
}
