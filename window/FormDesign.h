// The design of the trainer's window as data, the counterpart of a form file: every control with
// its kind, parent, place, design text, font, alignment, self-sizing and background, in drawing
// order (first drawn first, so the picture lies under everything). The window is built from it and
// the tests compare the built window against it.
#pragma once

#include <QString>
#include <vector>

#include "exercise/TExercise.h"
#include "toolkit/TLabel.h"
#include "toolkit/TShape.h"

namespace window {

enum class TControlKind { ckFrame, ckImage, ckShape, ckButton, ckLabel };

struct TControlDesign {
    QString Name;
    TControlKind Kind = TControlKind::ckLabel;
    QString Parent;  // the frame the control stands in; empty for GroupBox1, which fills the window
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    QString Text;  // caption, or the placeholder that the start of the program replaces
    // What a screen reader says: the control's accessible name; for a label, the spoken form of
    // its caption (%1 stands for the caption; empty speaks the caption as it is).
    QString Spoken;
    toolkit::TFontSpec Font;
    toolkit::TAlignment Alignment = toolkit::TAlignment::taLeftJustify;
    bool AutoSize = false;
    bool Transparent = true;
    bool Visible = true;
    toolkit::TShapeType Shape = toolkit::TShapeType::stRectangle;
    unsigned PenRgb = 0x000000;  // outline of a shape
};

inline constexpr int kClientWidth = 895;
inline constexpr int kClientHeight = 359;
inline constexpr const char* kFormCaption = "Обыкновенные дроби";
inline const toolkit::TFontSpec kFormFont{"MS Sans Serif", 11};

// The frame's caption names what the program drills.
[[nodiscard]] QString BoardCaption(exercise::TOperation operation);

// Every control of the window but the window itself, in drawing order; parents come before
// their children.
[[nodiscard]] std::vector<TControlDesign> FormDesign(exercise::TOperation operation);

// The keys of a step group, by digit 0 to 9, then "<<<" and "проверка", then the verdict label.
struct TStepControls {
    QString Group;
    QString Digits[10];
    QString Clear;
    QString Check;
    QString Verdict;
};

[[nodiscard]] const TStepControls& StepControls(int step);

}  // namespace window
