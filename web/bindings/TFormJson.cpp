#include "web/bindings/TFormJson.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "web/bindings/TWebTextMeasure.h"

namespace web {

namespace {

// As the page names the kinds.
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

// "#rrggbb" of a label's text colour; empty for the system's window text.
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

}  // namespace

void WriteFont(TJsonWriter& json, const form::TFont& font) {
    json.Key("family").Value(WebFontFamily(font.Family)).Key("size").Value(font.PixelSize);
}

// Every kind its name, parent and font; a label its alignment and background, a shape its form
// and outline, the others what a screen reader says of them (a label says what it shows, sent
// with each change).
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

// Its name, place and size, text, colour ("" for the system's window text) and whether it shows;
// a label also what a screen reader says of what it shows.
void WriteState(TJsonWriter& json, const form::TControlDesign& design,
                const form::TControlState& state) {
    json.BeginObject()
        .Key("name")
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
    if (design.Kind == form::TControlKind::ckLabel) {
        json.Key("spoken").Value(form::SpokenCaption(design, state.Text));
    }
    json.EndObject();
}

}  // namespace web
