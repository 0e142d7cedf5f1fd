/*
 * Keeps one journal at a time for the form the page runs and turns it into JSON replies on
 * request. KeepJournal replaces the journal, the operation and the session id together and hands
 * the journal to the model to receive its events. The two exported functions build a new report
 * from that journal on each call, so a report can be asked for repeatedly while the lesson runs.
 * Both return a pointer into the same Reply, so the page must read one answer before it makes
 * another of these calls.
 */
#include "web/bindings/LessonReport.h"

#include <emscripten.h>

#include <memory>
#include <random>
#include <string>

#include "exercise/TLessonFile.h"
#include "exercise/TLessonJournal.h"
#include "exercise/TLessonReport.h"
#include "exercise/TLessonWorkbook.h"
#include "form/TKeys.h"
#include "web/bindings/ReportJson.h"
#include "web/bindings/TJsonWriter.h"

namespace web {

namespace {

// performance.now() of the page, which starts with the page and never goes back.
class TPageClock final : public exercise::TLessonClock {
  public:
    [[nodiscard]] std::int64_t Milliseconds() const override {
        // The cast drops the fraction of a millisecond. TrainerScorm reads the same clock with the
        // same cast, so its time is on the journal's scale.
        return static_cast<std::int64_t>(emscripten_get_now());
    }
};

const TPageClock kPageClock;
std::unique_ptr<exercise::TLessonJournal> Journal;
// Set by KeepJournal along with the journal. The initial value reaches no report, since Subject is
// called only when a journal exists.
exercise::TOperation Operation = exercise::TOperation::opAdd;
std::string Session;
std::string Reply;

// Three groups of four letters and digits that no spreadsheet takes for a number or a date
// ("k7qm-2x9p-fd3a"), from the system's entropy (emscripten's std::random_device is
// crypto.getRandomValues).
std::string NewSessionId() {
    static constexpr std::string_view kLetters = "abcdefghjkmnpqrstuvwxyz23456789";
    std::random_device entropy;
    // Both bounds of the distribution are included, hence the minus one: with 31 characters the
    // index runs from 0 to 30.
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string id;
    for (int index = 0; index < 12; ++index) {
        // A dash goes in before the characters at index 4 and 8, so none stands at the start or
        // the end.
        if (index > 0 && index % 4 == 0) {
            id += '-';
        }
        id += kLetters[pick(entropy)];
    }
    return id;
}

std::string Text(const char* text) {
    return text ? text : "";
}

exercise::TLessonSubject Subject(const char* pupil, const char* className, const char* date,
                                 const char* time) {
    return {Text(pupil), Text(className), Operation, Text(date), Text(time), Session};
}

void WriteTotalsAndSteps(TJsonWriter& json, const exercise::TLessonReport& report) {
    json.Key("totals");
    WriteTotals(json, report.Totals);
    json.Key("steps").BeginArray();
    // Steps are matched to kSteps by index: report.Steps must keep that order and be no longer, or
    // a step gets another's frame caption.
    for (std::size_t index = 0; index < report.Steps.size(); ++index) {
        const exercise::TReportStep& step = report.Steps[index];
        json.BeginObject().Key("name").Value(step.Name).Key("frame").Value(
            form::StepGroup(exercise::kSteps[index]).Caption);
        WriteCounts(json, step.Wrong, step.Missing, step.Most);
        json.EndObject();
    }
    json.EndArray().Key("summary").Value(report.StepsSummary).Key("notes").Value(report.Notes);
}

void WriteTable(TJsonWriter& json, const exercise::TLessonReport& report) {
    using exercise::TReportPlace;
    json.Key("columns").BeginArray();
    for (const exercise::TReportColumn& column : exercise::ReportColumns()) {
        // Each flag rules out one place: rpFile gives screen false and file true, rpScreen the
        // reverse, and any other place gives true for both.
        json.BeginObject()
            .Key("key")
            .Value(column.Key)
            .Key("title")
            .Value(column.Title)
            .Key("screen")
            .Value(column.Place != TReportPlace::rpFile)
            .Key("file")
            .Value(column.Place != TReportPlace::rpScreen)
            .EndObject();
    }
    json.EndArray().Key("rows").BeginArray();
    for (const exercise::TReportRow& row : report.Rows) {
        json.BeginObject()
            .Key("before")
            .Value(row.Before)
            .Key("solved")
            .Value(row.Solved)
            .Key("cells")
            .Value(row.Cells)
            .EndObject();
    }
    json.EndArray();
}

// Bytes as base64, which JSON carries as text.
std::string Base64(const std::string& bytes) {
    static constexpr std::string_view kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]))
                              << 16U;
        if (at + 1 < bytes.size()) {
            // Where char is signed, a byte from 0x80 up would widen to a negative number without
            // the inner cast, and its high bits would overwrite the first byte's.
            group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8U;
        }
        if (at + 2 < bytes.size()) {
            group |= static_cast<unsigned char>(bytes[at + 2]);
        }
        // The 24 bits are cut into four digits from the top. A group of n bytes gives n + 1 digits
        // and '=' for the rest: the single byte "M" (0x4D) gives digits 19 and 16, then at + digit
        // is 2, past the size of 1, so the text is "TQ==".
        for (std::size_t digit = 0; digit < 4; ++digit) {
            text += at + digit <= bytes.size() ? kDigits[(group >> (18 - 6 * digit)) & 0x3FU] : '=';
        }
    }
    return text;
}

}  // namespace

void KeepJournal(form::TFormModel& model, exercise::TOperation operation) {
    // The new journal is made before the old one is freed, so the two differ in address, which is
    // how TrainerScorm notices the change.
    Journal = std::make_unique<exercise::TLessonJournal>(kPageClock);
    Operation = operation;
    Session = NewSessionId();
    model.SetTrainerEvents(Journal.get());
}

const exercise::TLessonJournal* CurrentJournal() {
    return Journal.get();
}

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* TrainerReport(int ended, const char* pupil, const char* className,
                                               const char* date, const char* time) {
    using namespace web;
    TJsonWriter json;
    json.BeginObject();
    // Before the first KeepJournal the reply is an empty object.
    if (Journal) {
        const exercise::TLessonReport report =
            exercise::MakeReport(*Journal, Subject(pupil, className, date, time), ended != 0);
        json.Key("ended").Value(report.Ended).Key("when").Value(report.When);
        WriteTotalsAndSteps(json, report);
        WriteTable(json, report);
    }
    json.EndObject();
    Reply = json.Text();
    return Reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* TrainerReportFile(int ended, const char* pupil,
                                                   const char* className, const char* date,
                                                   const char* time) {
    using namespace web;
    TJsonWriter json;
    json.BeginObject();
    if (Journal) {
        // One subject serves the report, both files and both names, so they agree on pupil, date
        // and session.
        const exercise::TLessonSubject subject = Subject(pupil, className, date, time);
        const exercise::TLessonReport report = exercise::MakeReport(*Journal, subject, ended != 0);
        json.Key("name")
            .Value(exercise::ReportFileName(subject))
            .Key("text")
            .Value(exercise::WriteLessonFile(report, subject))
            .Key("workbookName")
            .Value(exercise::WorkbookFileName(subject))
            .Key("workbook")
            .Value(Base64(exercise::WriteLessonWorkbook(report, subject)));
    }
    json.EndObject();
    Reply = json.Text();
    return Reply.c_str();
}
}
