// The design of the trainer's window as data, the counterpart of a form file: every control with
// its kind, parent, place, text, spoken name, font, alignment, self-sizing and background, in
// drawing order (first drawn first, so the picture lies under everything). Both editions build
// their controls from it; the places that change while the program runs are the board model's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exercise/TOperation.h"

namespace form {

// A font as the form names it, "Times New Roman", "Arial" or "MS Sans Serif", with its character
// height in pixels.
struct TFont {
    std::string Family{};
    int PixelSize = 0;
    friend bool operator==(const TFont&, const TFont&) = default;
};

enum class TControlKind { ckFrame, ckImage, ckShape, ckButton, ckLabel };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TShapeType { shRectangle, shRoundRect };

inline constexpr const char* kBoardFrame = "GroupBox1";

struct TControlDesign {
    std::string Name{};
    TControlKind Kind = TControlKind::ckLabel;
    // The frame the control stands in; GroupBox1 itself stands in the window and has none.
    std::string Parent = kBoardFrame;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    // A caption, or the placeholder that the start of the program replaces.
    std::string Text{};
    // What a screen reader says: the accessible name; for a label the spoken form of its caption,
    // with %1 standing for the caption (empty speaks the caption as it is).
    std::string Spoken{};
    TFont Font{};
    TAlignment Alignment = TAlignment::taLeftJustify;
    bool AutoSize = false;
    // A transparent label shows what lies under it; an opaque one fills its box with white.
    bool Transparent = true;
    bool Visible = true;
    TShapeType Shape = TShapeType::shRectangle;
    std::uint32_t PenRgb = 0x000000;  // the outline of a shape; shapes are white inside
};

inline constexpr int kClientWidth = 895;
inline constexpr int kClientHeight = 359;
inline constexpr const char* kFormCaption = "Обыкновенные дроби";
inline const TFont kFormFont{"MS Sans Serif", 11};

// What a screen reader says of a label showing the text: the design's spoken form with the text
// for %1 ("ошибки: %1" speaks "ошибки: 2"), words said instead of it ("минус" for a raised
// underscore), the text itself when the form is empty, and nothing while the label is empty.
[[nodiscard]] std::string SpokenCaption(const TControlDesign& design, const std::string& text);

// The frame's caption names what the program drills.
[[nodiscard]] std::string BoardCaption(exercise::TOperation operation);

// Every control of the window but the window itself, in drawing order; parents come before
// their children.
[[nodiscard]] std::vector<TControlDesign> FormDesign(exercise::TOperation operation);

}  // namespace form
