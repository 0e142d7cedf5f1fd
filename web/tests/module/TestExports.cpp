// What the test build of the module tells the browser tests: the names of each step's keys, and
// the judgement of every click of a session by the core's session rules
// (exercise/tests/TrainerRules.h), from the record before and after it and the box the page
// showed. The page's own state is compared against TrainerTestControls, the model as it stands,
// which this build is shown of each form the module makes (FormMade).
#include <emscripten.h>

#include <optional>
#include <string>
#include <vector>

#include "exercise/IntegerReading.h"
#include "exercise/TExercise.h"
#include "exercise/TTrainer.h"
#include "exercise/tests/TrainerRules.h"
#include "form/TKeys.h"
#include "web/bindings/TFormJson.h"
#include "web/bindings/TJsonWriter.h"
#include "web/bindings/TrainerModule.h"

namespace {

using exercise::testing::TBox;
using exercise::testing::TBoxKind;
using exercise::testing::TKey;
using exercise::testing::TKeyKind;

std::string Reply;
exercise::TExercise Before;
// The form the page runs, once the module has made it.
form::TFormModel* Model = nullptr;

const char* Answer(const web::TJsonWriter& json) {
    Reply = json.Text();
    return Reply.c_str();
}

const char* Broken(const std::vector<std::string>& broken) {
    web::TJsonWriter json;
    json.BeginArray();
    for (const std::string& rule : broken) {
        json.Value(rule);
    }
    json.EndArray();
    return Answer(json);
}

// The key of the session rules that a button carries out; none for "Закрыть" and for a control
// that is no button.
std::optional<TKey> KeyOf(const std::string& name) {
    const std::optional<form::TButtonDeed> deed = form::DeedOf(name);
    if (!deed) {
        return std::nullopt;
    }
    const int step = exercise::StepNumber(deed->Step);
    switch (deed->Deed) {
        case form::TDeed::dDigit:
            return TKey{TKeyKind::kkDigit, step, deed->Digit};
        case form::TDeed::dClear:
            return TKey{TKeyKind::kkClear, step, 0};
        case form::TDeed::dCheck:
            return TKey{TKeyKind::kkCheck, step, 0};
        case form::TDeed::dNextTask:
            return TKey{TKeyKind::kkNextTask, 0, 0};
        case form::TDeed::dReset:
            return TKey{TKeyKind::kkReset, 0, 0};
        case form::TDeed::dClose:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

void web::FormMade(form::TFormModel& model) {
    Model = &model;
}

extern "C" {

// [{group, caption, verdict, digits: [10 names], clear, check}] for steps 1 to 4.
EMSCRIPTEN_KEEPALIVE const char* TrainerTestKeys() {
    web::TJsonWriter json;
    json.BeginArray();
    for (const exercise::TStep step : exercise::kSteps) {
        const form::TStepGroup& group = form::StepGroup(step);
        json.BeginObject()
            .Key("group")
            .Value(group.Group)
            .Key("caption")
            .Value(group.Caption)
            .Key("verdict")
            .Value(group.Verdict)
            .Key("digits")
            .BeginArray();
        for (const std::string_view digit : group.Digits) {
            json.Value(digit);
        }
        json.EndArray().Key("clear").Value(group.Clear).Key("check").Value(group.Check).EndObject();
    }
    json.EndArray();
    return Answer(json);
}

// {next, reset, close}: the names of the three commands' buttons, by the words of the tests' key
// notation.
EMSCRIPTEN_KEEPALIVE const char* TrainerTestCommands() {
    web::TJsonWriter json;
    json.BeginObject();
    for (const form::TButtonDeed& button : form::ButtonDeeds()) {
        const char* word = button.Deed == form::TDeed::dNextTask ? "next"
                           : button.Deed == form::TDeed::dReset  ? "reset"
                           : button.Deed == form::TDeed::dClose  ? "close"
                                                                 : nullptr;
        if (word != nullptr) {
            json.Key(word).Value(button.Name);
        }
    }
    json.EndObject();
    return Answer(json);
}

// The system's texts that the tests look for, from the core's own constants: the verdicts, the
// messages of a missing entry and the error box of an entry that is no number, as the form
// shows it.
EMSCRIPTEN_KEEPALIVE const char* TrainerTestTexts() {
    web::TJsonWriter json;
    json.BeginObject()
        .Key("verdictRight")
        .Value(exercise::kVerdictRight)
        .Key("verdictWrong")
        .Value(exercise::kVerdictWrong)
        .Key("missingCommonDenominator")
        .Value(exercise::kMissingCommonDenominator)
        .Key("missingMultiplier")
        .Value(exercise::kMissingMultiplier)
        .Key("missingNumerator")
        .Value(exercise::kMissingNumerator)
        .Key("emptyNumber")
        .Value(std::string(exercise::EConvertError("").what()) + ".")
        .EndObject();
    return Answer(json);
}

// The title of the boxes, by the rule the page is told it with: a JSON string.
EMSCRIPTEN_KEEPALIVE const char* TrainerTestTitle() {
    web::TJsonWriter json;
    json.Value(web::ApplicationTitleOf(Model->Trainer().Operation()));
    return Answer(json);
}

// The rules the start broke.
EMSCRIPTEN_KEEPALIVE const char* TrainerTestStartRules() {
    const form::TFormModel& model = *Model;
    return Broken(exercise::testing::BrokenStartRules(model.Trainer().Exercise(),
                                                      model.Trainer().Operation()));
}

// Keeps the record as it stands before a click.
EMSCRIPTEN_KEEPALIVE const char* TrainerTestSnapshot() {
    Before = Model->Trainer().Exercise();
    return Broken({});
}

// The rules the click of the control named broke, shown the box the page showed (0 none,
// 1 a message, 2 the error box).
EMSCRIPTEN_KEEPALIVE const char* TrainerTestJudge(const char* name, int boxKind,
                                                  const char* boxText) {
    const form::TFormModel& model = *Model;
    const exercise::TExercise& after = model.Trainer().Exercise();
    const TBox shown{boxKind == 0   ? TBoxKind::bkNone
                     : boxKind == 1 ? TBoxKind::bkMessage
                                    : TBoxKind::bkError,
                     boxKind == 0 ? std::string() : std::string(boxText)};
    const std::optional<TKey> key = KeyOf(name);
    if (!key) {
        std::vector<std::string> broken;
        if (after != Before) {
            broken.push_back(std::string("a click of ") + name +
                             ", which is no key, changed the record");
        }
        if (shown.Kind != TBoxKind::bkNone) {
            broken.push_back(std::string("a click of ") + name + " opened " +
                             exercise::testing::Describe(shown));
        }
        return Broken(broken);
    }
    return Broken(
        exercise::testing::BrokenKeyRules(Before, *key, shown, after, model.Trainer().Operation()));
}

// The entry that a check of the step (1 to 4) takes as right, for a pupil who knows it.
EMSCRIPTEN_KEEPALIVE const char* TrainerTestRightAnswer(int step) {
    const form::TFormModel& model = *Model;
    web::TJsonWriter json;
    json.Value(exercise::testing::RightAnswer(model.Trainer().Exercise(), step,
                                              model.Trainer().Operation()));
    return Answer(json);
}

// Every control as the model holds it: [{design, state}], each as the page is told it
// (TControlDesign, TControlState).
EMSCRIPTEN_KEEPALIVE const char* TrainerTestControls() {
    const form::TFormModel& model = *Model;
    web::TJsonWriter json;
    json.BeginArray();
    for (std::size_t index = 0; index < model.Design().size(); ++index) {
        const form::TControlDesign& design = model.Design()[index];
        const form::TControlState& state = model.Controls()[index];
        json.BeginObject().Key("design");
        web::WriteDesign(json, design);
        json.Key("state");
        web::WriteState(json, design, state);
        json.EndObject();
    }
    json.EndArray();
    return Answer(json);
}
}
