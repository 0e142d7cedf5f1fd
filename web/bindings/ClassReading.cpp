// A class's results from the pupils' files, for the teacher's page: the page hands the module
// each file's name and text, then asks for the class (TClass, seam.d.ts), which the core makes;
// the page draws it and computes nothing.
#include <emscripten.h>

#include <string>
#include <vector>

#include "exercise/TClassReport.h"
#include "web/bindings/ReportJson.h"
#include "web/bindings/TJsonWriter.h"

namespace web {

namespace {

std::vector<exercise::TClassFile>& Files() {
    static std::vector<exercise::TClassFile> files;
    return files;
}

void WritePupil(TJsonWriter& json, const exercise::TClassPupil& pupil) {
    json.BeginObject()
        .Key("pupil")
        .Value(pupil.Pupil)
        .Key("className")
        .Value(pupil.Class)
        .Key("sessions")
        .Value(pupil.Sessions)
        .Key("tasks")
        .Value(pupil.Tasks)
        .Key("solved")
        .Value(pupil.Solved)
        .Key("seconds")
        .Value(pupil.Seconds)
        .Key("time")
        .Value(exercise::Duration(static_cast<std::int64_t>(pupil.Seconds) * 1000))
        .Key("steps")
        .BeginArray();
    for (std::size_t index = 0; index < pupil.Steps.size(); ++index) {
        json.BeginObject()
            .Key("wrong")
            .Value(pupil.Steps[index].Wrong)
            .Key("missing")
            .Value(pupil.Steps[index].Missing)
            .Key("help")
            .Value(pupil.NeedsHelp[index])
            .EndObject();
    }
    json.EndArray().Key("files").Value(pupil.Files).EndObject();
}

void WriteStep(TJsonWriter& json, const exercise::TClassStep& step) {
    json.BeginObject().Key("name").Value(step.Name);
    WriteCounts(json, step.Wrong, step.Missing, step.Most);
    json.Key("rates").BeginArray();
    for (const exercise::TNumberRate& rate : step.Rates) {
        json.BeginObject()
            .Key("number")
            .Value(rate.Number)
            .Key("tasks")
            .Value(rate.Tasks)
            .Key("withErrors")
            .Value(rate.WithErrors)
            .EndObject();
    }
    json.EndArray().Key("meanings").BeginArray();
    for (const exercise::TClassMeaning& meaning : step.Meanings) {
        json.BeginObject()
            .Key("meaning")
            .Value(meaning.Meaning)
            .Key("count")
            .Value(meaning.Count)
            .Key("examples")
            .Value(meaning.Examples)
            .EndObject();
    }
    json.EndArray().Key("needHelp").Value(step.NeedHelp).EndObject();
}

}  // namespace

}  // namespace web

extern "C" {

// Forgets the files handed so far: a new class begins.
EMSCRIPTEN_KEEPALIVE const char* TrainerClassClear() {
    web::Files().clear();
    return "{}";
}

// One more pupil's file, by the name the teacher's system gives it; a null text stands for an
// empty one.
EMSCRIPTEN_KEEPALIVE const char* TrainerClassAdd(const char* name, const char* text) {
    web::Files().push_back({name ? name : "", text ? text : ""});
    return "{}";
}

// The class of the files handed (TClass, seam.d.ts), and its table as a file.
EMSCRIPTEN_KEEPALIVE const char* TrainerClassReport() {
    using namespace web;
    const exercise::TClassReport report = exercise::MakeClassReport(Files());
    TJsonWriter json;
    json.BeginObject().Key("read").Value(report.Read).Key("pupils").BeginArray();
    for (const exercise::TClassPupil& pupil : report.Pupils) {
        WritePupil(json, pupil);
    }
    json.EndArray().Key("steps").BeginArray();
    for (const exercise::TClassStep& step : report.Steps) {
        WriteStep(json, step);
    }
    json.EndArray()
        .Key("practise")
        .Value(report.Practise)
        .Key("ratesLeftOut")
        .Value(report.RatesLeftOut)
        .Key("skipped")
        .BeginArray();
    for (const exercise::TClassSkipped& skipped : report.Skipped) {
        json.BeginObject()
            .Key("name")
            .Value(skipped.Name)
            .Key("fault")
            .Value(skipped.Fault)
            .Key("why")
            .Value(skipped.Why)
            .EndObject();
    }
    json.EndArray()
        .Key("file")
        .Value(exercise::WriteClassFile(report))
        .Key("fileName")
        .Value("итоги-класса.csv")
        .EndObject();
    static std::string reply;
    reply = json.Text();
    return reply.c_str();
}
}
