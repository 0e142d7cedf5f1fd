/*
 * Runs one form at a time for the page and answers each call with JSON. TrainerCreate makes the
 * session and its journal and replies with the design; TrainerStart and TrainerClick then drive
 * the model and pass its outcome to Answer, which sends just the controls that changed since the
 * previous outcome. Without a session both are refused. Every reply here, refusals included, is
 * held in the one Reply string, so a returned pointer holds only until the next of these calls.
 */
#include "web/bindings/TrainerModule.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/TApplicationTitle.h"
#include "form/TFormDesign.h"
#include "form/TFormModel.h"
#include "web/bindings/LessonReport.h"
#include "web/bindings/TFormJson.h"
#include "web/bindings/TJsonWriter.h"
#include "web/bindings/TWebTextMeasure.h"

namespace web {

namespace {

// The form the page shows, and every control as the page was last told it stands.
struct TSession {
    TSession(exercise::TOperation operation, const TWebTextMeasure& measure)
        : Model(operation, measure, &Draws()) {}

    form::TFormModel Model;
    // Empty until the first outcome is answered, so that answer carries the state of every
    // control; TrainerCreate sends designs only.
    std::vector<form::TControlState> Shown;
};

constexpr const char* kNotCreated = "форма ещё не создана: сначала вызывается TrainerCreate";

const TWebTextMeasure kMeasure;
std::unique_ptr<TSession> Session;
// What the last call returned; the page reads it before it calls again.
std::string Reply;

const char* Answer(const TJsonWriter& json) {
    Reply = json.Text();
    return Reply.c_str();
}

// The reply to a call the module does not carry out (TRefusal).
const char* Refuse(const std::string& reason) {
    TJsonWriter json;
    json.BeginObject().Key("refused").Value(reason).EndObject();
    return Answer(json);
}

// "add, subtract"
std::string OperationNames() {
    std::string names;
    for (const auto& [name, operation] : kOperationNames) {
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    return names;
}

// The match is exact, case included.
bool Knows(const form::TFormModel& model, std::string_view name) {
    return std::any_of(
        model.Design().begin(), model.Design().end(),
        [name](const form::TControlDesign& control) { return control.Name == name; });
}

// The controls that differ from what the page shows, then the boxes the operation asks for and
// whether the window is to close.
const char* Answer(const form::TOutcome& outcome) {
    const std::vector<form::TControlState>& now = Session->Model.Controls();
    const std::vector<form::TControlDesign>& design = Session->Model.Design();
    TJsonWriter json;
    json.BeginObject().Key("controls").BeginArray();
    for (std::size_t index = 0; index < now.size(); ++index) {
        // A control and its design share an index. The size test must come first: while Shown is
        // empty, index 0 already satisfies it and the comparison, which would read past the end,
        // is skipped.
        if (index >= Session->Shown.size() || Session->Shown[index] != now[index]) {
            WriteState(json, design[index], now[index]);
        }
    }
    json.EndArray().Key("messages").BeginArray();
    for (const std::string& message : outcome.Messages) {
        json.Value(message);
    }
    json.EndArray().Key("error").Value(outcome.Error).Key("close").Value(outcome.Close).EndObject();
    // Stored after the loop, since storing it earlier would make every control look unchanged.
    Session->Shown = now;
    return Answer(json);
}

}  // namespace

std::optional<exercise::TOperation> OperationNamed(std::string_view name) {
    for (const auto& [known, operation] : kOperationNames) {
        if (name == known) {
            return operation;
        }
    }
    return std::nullopt;
}

// Any operation other than opAdd gets the second title.
std::string ApplicationTitleOf(exercise::TOperation operation) {
    return form::ApplicationTitle(operation == exercise::TOperation::opAdd ? "sumtrainer"
                                                                           : "difftrainer");
}

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* TrainerCreate(const char* operation) {
    using namespace web;
    const std::string named = operation == nullptr ? "" : operation;
    const std::optional<exercise::TOperation> known = OperationNamed(named);
    // Refused before anything is replaced, so an unknown name leaves an earlier session and its
    // journal as they were.
    if (!known) {
        return Refuse("неизвестное действие «" + named + "» (модуль знает " + OperationNames() +
                      ")");
    }
    const exercise::TOperation drilled = *known;
    // The assignment destroys the old session while its journal still exists. Calling KeepJournal
    // first would free a journal that the old model had been given for its events.
    Session = std::make_unique<TSession>(drilled, kMeasure);
    KeepJournal(Session->Model, drilled);
    // Comes after KeepJournal, so the model passed on already has its journal.
    FormMade(Session->Model);
    TJsonWriter json;
    json.BeginObject()
        .Key("title")
        .Value(ApplicationTitleOf(drilled))
        .Key("width")
        .Value(form::kClientWidth)
        .Key("height")
        .Value(form::kClientHeight)
        .Key("font")
        .BeginObject();
    WriteFont(json, form::kFormFont);
    json.EndObject().Key("controls").BeginArray();
    for (const form::TControlDesign& control : Session->Model.Design()) {
        WriteDesign(json, control);
    }
    json.EndArray().EndObject();
    return Answer(json);
}

EMSCRIPTEN_KEEPALIVE const char* TrainerStart() {
    if (!web::Session) {
        return web::Refuse(web::kNotCreated);
    }
    return web::Answer(web::Session->Model.Start());
}

EMSCRIPTEN_KEEPALIVE const char* TrainerClick(const char* name) {
    if (!web::Session) {
        return web::Refuse(web::kNotCreated);
    }
    // A std::string_view must not be built from a null pointer, so null is replaced first.
    const std::string_view named = name == nullptr ? "" : name;
    // Checked before Click, so a name the form lacks gets a refusal instead of an outcome, and
    // Shown stays as it was.
    if (!web::Knows(web::Session->Model, named)) {
        return web::Refuse("у формы нет элемента «" + std::string(named) + "»");
    }
    return web::Answer(web::Session->Model.Click(named));
}
}
