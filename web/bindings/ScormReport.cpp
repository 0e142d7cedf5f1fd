/*
 * Tells the page which SCORM values are new since its last call. Each call takes the current
 * journal, passes it to a TScormReport that is kept between calls, and writes the update as pairs
 * of element and value. The returned pointer holds until the next TrainerScorm call.
 */
#include "web/bindings/ScormReport.h"

#include <emscripten.h>

#include <memory>
#include <string>

#include "exercise/TLessonScorm.h"
#include "web/bindings/LessonReport.h"
#include "web/bindings/TJsonWriter.h"

namespace web {

namespace {

// What has been told of the journal it follows; a new journal is told from its start.
struct TFollowed {
    TFollowed(const exercise::TLessonJournal* journal, int interactions)
        : Journal(journal), Report(interactions) {}

    // Only compared with the current journal's address, never read through, since that journal may
    // already be freed.
    const exercise::TLessonJournal* Journal;
    exercise::TScormReport Report;
};

std::unique_ptr<TFollowed> Followed;
std::string Reply;

exercise::TScormMoment MomentOf(int moment) {
    switch (moment) {
        case 1:
            return exercise::TScormMoment::smClose;
        case 2:
            return exercise::TScormMoment::smLeave;
        // 0 and any number not listed count as a click.
        default:
            return exercise::TScormMoment::smClick;
    }
}

}  // namespace

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* TrainerScorm(int moment, double midnight, int interactions) {
    using namespace web;
    TJsonWriter json;
    json.BeginObject().Key("values").BeginArray();
    bool commit = false;
    if (const exercise::TLessonJournal* journal = CurrentJournal()) {
        if (!Followed || Followed->Journal != journal) {
            Followed = std::make_unique<TFollowed>(journal, interactions);
        }
        // The midnight is negative when the page was opened after it: for a page opened at 09:00
        // it is -32400000.
        const exercise::TScormUpdate update = Followed->Report.Update(
            *journal, MomentOf(moment), static_cast<std::int64_t>(emscripten_get_now()),
            static_cast<std::int64_t>(midnight));
        for (const exercise::TScormValue& value : update.Values) {
            json.BeginArray().Value(value.Element).Value(value.Value).EndArray();
        }
        commit = update.Commit;
    }
    json.EndArray().Key("commit").Value(commit).EndObject();
    Reply = json.Text();
    return Reply.c_str();
}
}
