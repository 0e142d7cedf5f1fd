#include "web/bindings/TrainerModule.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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

void WriteState(TJsonWriter& json, const form::TControlDesign& design,
                const form::TControlState& state) {
    json.BeginObject();
    WriteStanding(json, design, state);
    json.Key("spoken")
        .Value(design.Kind == form::TControlKind::ckLabel ? form::SpokenCaption(design, state.Text)
                                                          : design.Spoken)
        .EndObject();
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

form::TFormModel* CurrentModel() {
    return Session ? &Session->Model : nullptr;
}

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* TrainerCreate(int operation) {
    using namespace web;
    Session = std::make_unique<TSession>(
        operation == 0 ? exercise::TOperation::opSubtract : exercise::TOperation::opAdd, kMeasure);
    KeepJournal(Session->Model);
    TJsonWriter json;
    json.BeginObject()
        .Key("caption")
        .Value(form::kFormCaption)
        .Key("width")
        .Value(form::kClientWidth)
        .Key("height")
        .Value(form::kClientHeight)
        .Key("font")
        .BeginObject();
    WriteFont(json, form::kFormFont);
    json.EndObject().Key("controls").BeginArray();
    for (const form::TControlDesign& control : Session->Model.Design()) {
        json.BeginObject()
            .Key("name")
            .Value(control.Name)
            .Key("kind")
            .Value(KindName(control.Kind))
            .Key("parent")
            .Value(control.Parent)
            .Key("left")
            .Value(control.Left)
            .Key("top")
            .Value(control.Top)
            .Key("width")
            .Value(control.Width)
            .Key("height")
            .Value(control.Height)
            .Key("text")
            .Value(control.Text)
            .Key("spoken")
            .Value(control.Spoken)
            .Key("align")
            .Value(AlignmentName(control.Alignment))
            .Key("transparent")
            .Value(control.Transparent)
            .Key("visible")
            .Value(control.Visible)
            .Key("shape")
            .Value(control.Shape == form::TShapeType::stRoundRect ? "round" : "rect")
            .Key("pen")
            .Value(RgbColour(control.PenRgb));
        WriteFont(json, control.Font);
        json.EndObject();
    }
    json.EndArray().EndObject();
    Reply = json.Text();
    return Reply.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* TrainerStart() {
    if (!web::Session) {
        return R"({"controls":[],"messages":[],"error":"TrainerCreate first.","close":false})";
    }
    return web::Answer(web::Session->Model.Start());
}

EMSCRIPTEN_KEEPALIVE const char* TrainerClick(const char* name) {
    if (!web::Session) {
        return R"({"controls":[],"messages":[],"error":"TrainerCreate first.","close":false})";
    }
    return web::Answer(web::Session->Model.Click(name));
}
}
