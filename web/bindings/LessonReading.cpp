// A lesson's file read back, for the pages that read files (a class's results, the tests): kept
// out of the pupil's page, whose module never reads a file.
#include <emscripten.h>

#include <string>

#include "exercise/TLessonFile.h"
#include "web/bindings/ReportJson.h"
#include "web/bindings/TJsonWriter.h"

namespace web {

namespace {

const char* FaultName(exercise::TFileFault fault) {
    switch (fault) {
        case exercise::TFileFault::ffNone:
            return "";
        case exercise::TFileFault::ffNotOurs:
            return "not-ours";
        case exercise::TFileFault::ffDamaged:
            return "damaged";
        case exercise::TFileFault::ffNewer:
            return "newer";
    }
    return "damaged";
}

void WriteFile(TJsonWriter& json, const exercise::TLessonFile& file) {
    const exercise::TLessonSubject& subject = file.Subject;
    json.Key("version")
        .Value(file.Version)
        .Key("pupil")
        .Value(subject.Pupil)
        .Key("className")
        .Value(subject.Class)
        .Key("program")
        .Value(exercise::ProgramName(subject.Operation))
        .Key("date")
        .Value(subject.Date)
        .Key("time")
        .Value(subject.Time)
        .Key("session")
        .Value(subject.Session)
        .Key("totals");
    WriteTotals(json, file.Totals);
    json.Key("notes").Value(file.Notes).Key("steps").BeginArray();
    for (const exercise::TReportStep& step : file.Steps) {
        json.BeginObject().Key("name").Value(step.Name);
        WriteCounts(json, step.Wrong, step.Missing, step.Most);
        json.EndObject();
    }
    json.EndArray().Key("columns").Value(file.Columns).Key("rows").BeginArray();
    for (const std::vector<std::string>& row : file.Rows) {
        json.Value(row);
    }
    json.EndArray();
}

}  // namespace

}  // namespace web

extern "C" {

// A lesson's file read back (TReading, seam.d.ts), by the reader of every version up to this
// one's; a null text stands for an empty one.
EMSCRIPTEN_KEEPALIVE const char* TrainerReadReport(const char* text) {
    using namespace web;
    const exercise::TFileReading reading = exercise::ReadLessonFile(text ? text : "");
    TJsonWriter json;
    json.BeginObject().Key("fault").Value(FaultName(reading.Fault)).Key("why").Value(reading.Why);
    if (reading.Fault == exercise::TFileFault::ffNone) {
        json.Key("file").BeginObject();
        WriteFile(json, reading.File);
        json.EndObject();
    }
    json.EndObject();
    static std::string reply;
    reply = json.Text();
    return reply.c_str();
}
}
