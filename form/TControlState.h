// What a control shows at a moment: its box, its text, its text colour and whether it is shown.
// The board model keeps one for every control of the design; each edition shows them as they
// are.
#pragma once

#include <string>

#include "TFormDesign.h"
#include "exercise/TExercise.h"

namespace form {

struct TControlState {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::string Text{};
    exercise::TColor Color = exercise::TColor::clWindowText;
    bool Visible = true;
    bool AutoSize = false;
    friend bool operator==(const TControlState&, const TControlState&) = default;
};

// A control as the design places it, before a self-sizing label has measured its text.
[[nodiscard]] inline TControlState DesignedState(const TControlDesign& design) {
    return {.Left = design.Left,
            .Top = design.Top,
            .Width = design.Width,
            .Height = design.Height,
            .Text = design.Text,
            .Visible = design.Visible,
            .AutoSize = design.AutoSize};
}

}  // namespace form
