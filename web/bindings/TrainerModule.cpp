#include "web/bindings/TrainerModule.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "form/TApplicationTitle.h"
#include "form/TFormDesign.h"
#include "form/TFormModel.h"
#include "web/bindings/LessonReport.h"
#include "web/bindings/TJsonWriter.h"
#include "web/bindings/TWebTextMeasure.h"

namespace web {

namespace {

// The form the page shows, and every control as the page was last told it stands.
struct TSession {
    TSession(exercise::TOperation operation, const TWebTextMeasure& measure)
        : Model(operation, measure, &Draws()) {}

    form::TFormModel Model;
    std::vector<form::TControlState> Shown;
};

// The answer to a call that comes before TrainerCreate.
constexpr const char* kNotCreated =
    R"({"controls":[],"messages":[],"error":"TrainerCreate first.","close":false})";

const TWebTextMeasure kMeasure;
std::unique_ptr<TSession> Session;
// What the last call returned; the page reads it before it calls again.
std::string Reply;

const char* AlignmentName(form::TAlignment alignment) {
    switch (alignment) {
        case form::TAlignment::taLeftJustify:
            return "left";
        case form::TAlignment::taRightJustify:
            return "right";
        case form::TAlignment::taCenter:
            return "center";
    }
    return "left";
}

std::string RgbColour(std::uint32_t rgb) {
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%06x", static_cast<unsigned>(rgb & 0xffffffU));
    return colour;
}

void WriteFont(TJsonWriter& json, const form::TFont& font) {
    json.Key("family").Value(WebFontFamily(font.Family)).Key("size").Value(font.PixelSize);
}

// What a control is made with, as far as the page reads it: every kind its name, parent and
// font; a label its alignment and background, a shape its form and outline, the others what a
// screen reader says of them (a label says what it shows, sent with each change).
void WriteDesign(TJsonWriter& json, const form::TControlDesign& control) {
    json.BeginObject()
        .Key("name")
        .Value(control.Name)
        .Key("kind")
        .Value(KindName(control.Kind))
        .Key("parent")
        .Value(control.Parent);
    WriteFont(json, control.Font);
    switch (control.Kind) {
        case form::TControlKind::ckLabel:
            json.Key("align")
                .Value(AlignmentName(control.Alignment))
                .Key("transparent")
                .Value(control.Transparent);
            break;
        case form::TControlKind::ckShape:
            json.Key("shape")
                .Value(control.Shape == form::TShapeType::shRoundRect ? "round" : "rect")
                .Key("pen")
                .Value(RgbColour(control.PenRgb))
                .Key("spoken")
                .Value(control.Spoken);
            break;
        case form::TControlKind::ckFrame:
        case form::TControlKind::ckImage:
        case form::TControlKind::ckButton:
            json.Key("spoken").Value(control.Spoken);
            break;
    }
    json.EndObject();
}

// A control that changed: where it stands and what it shows; a label also what a screen reader
// says of what it shows.
void WriteState(TJsonWriter& json, const form::TControlDesign& design,
                const form::TControlState& state) {
    json.BeginObject();
    WriteStanding(json, design, state);
    if (design.Kind == form::TControlKind::ckLabel) {
        json.Key("spoken").Value(form::SpokenCaption(design, state.Text));
    }
    json.EndObject();
}

// The controls that differ from what the page shows, then the boxes the operation asks for and
// whether the window is to close.
const char* Answer(const form::TOutcome& outcome) {
    const std::vector<form::TControlState>& now = Session->Model.Controls();
    const std::vector<form::TControlDesign>& design = Session->Model.Design();
    TJsonWriter json;
    json.BeginObject().Key("controls").BeginArray();
    for (std::size_t index = 0; index < now.size(); ++index) {
        if (index >= Session->Shown.size() || Session->Shown[index] != now[index]) {
            WriteState(json, design[index], now[index]);
        }
    }
    json.EndArray().Key("messages").BeginArray();
    for (const std::string& message : outcome.Messages) {
        json.Value(message);
    }
    json.EndArray().Key("error").Value(outcome.Error).Key("close").Value(outcome.Close).EndObject();
    Session->Shown = now;
    Reply = json.Text();
    return Reply.c_str();
}

}  // namespace

const char* KindName(form::TControlKind kind) {
    switch (kind) {
        case form::TControlKind::ckFrame:
            return "frame";
        case form::TControlKind::ckImage:
            return "image";
        case form::TControlKind::ckShape:
            return "shape";
        case form::TControlKind::ckButton:
            return "button";
        case form::TControlKind::ckLabel:
            return "label";
    }
    return "label";
}

std::string CssColour(exercise::TColor colour) {
    const auto css = [](const exercise::TRgb& rgb) {
        return RgbColour((std::uint32_t{rgb.Red} << 16U) | (std::uint32_t{rgb.Green} << 8U) |
                         std::uint32_t{rgb.Blue});
    };
    switch (colour) {
        case exercise::TColor::clGreen:
            return css(exercise::clGreenRgb);
        case exercise::TColor::clRed:
            return css(exercise::clRedRgb);
        case exercise::TColor::clWindowText:
            break;
    }
    return "";
}

void WriteStanding(TJsonWriter& json, const form::TControlDesign& design,
                   const form::TControlState& state) {
    json.Key("name")
        .Value(design.Name)
        .Key("left")
        .Value(state.Left)
        .Key("top")
        .Value(state.Top)
        .Key("width")
        .Value(state.Width)
        .Key("height")
        .Value(state.Height)
        .Key("text")
        .Value(state.Text)
        .Key("color")
        .Value(CssColour(state.Color))
        .Key("visible")
        .Value(state.Visible);
}

std::string ApplicationTitleOf(exercise::TOperation operation) {
    return form::ApplicationTitle(operation == exercise::TOperation::opAdd ? "sumtrainer"
                                                                           : "difftrainer");
}

form::TFormModel* CurrentModel() {
    return Session ? &Session->Model : nullptr;
}

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* TrainerCreate(int operation) {
    using namespace web;
    const exercise::TOperation drilled =
        operation == 0 ? exercise::TOperation::opSubtract : exercise::TOperation::opAdd;
    Session = std::make_unique<TSession>(drilled, kMeasure);
    KeepJournal(Session->Model, drilled);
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
    Reply = json.Text();
    return Reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* TrainerStart() {
    if (!web::Session) {
        return web::kNotCreated;
    }
    return web::Answer(web::Session->Model.Start());
}

EMSCRIPTEN_KEEPALIVE const char* TrainerClick(const char* name) {
    if (!web::Session) {
        return web::kNotCreated;
    }
    return web::Answer(web::Session->Model.Click(name));
}
}
