#include "TFormDesign.h"

#include <string>

#include "TKeys.h"

namespace form {

namespace {

using exercise::TOperation;
using exercise::TStep;

constexpr auto kButton = TControlKind::ckButton;
constexpr auto kShape = TControlKind::ckShape;
constexpr auto kFrame = TControlKind::ckFrame;
constexpr auto kRight = TAlignment::taRightJustify;
constexpr auto kCentre = TAlignment::taCenter;

const TFont kNumberFont{"Times New Roman", 48};
const TFont kMarkFont{"Times New Roman", 27};
const TFont kCounterFont{"Times New Roman", 32};
const TFont kCommandFont{"Arial", 19};
const TFont kBoardFont{"MS Sans Serif", 16};
const TFont kDigitFont{"Arial", 16};

constexpr std::uint32_t kGray = 0x808080;

// A number of the board: Times New Roman 48, centred in the width it is given, "12" until the
// first task.
TControlDesign Number(std::string name, int left, int top, int width, int height) {
    return {.Name = std::move(name),
            .Left = left,
            .Top = top,
            .Width = width,
            .Height = height,
            .Text = "12",
            .Font = kNumberFont,
            .Alignment = kCentre};
}

TControlDesign SelfSizing(TControlDesign design) {
    design.AutoSize = true;
    return design;
}

// A sign of the board ("+", "_", "="), Times New Roman 48, 55 high, sized to itself and spoken in
// words.
TControlDesign Sign(std::string name, int left, int top, int width, std::string text,
                    std::string spoken) {
    return {.Name = std::move(name),
            .Left = left,
            .Top = top,
            .Width = width,
            .Height = 55,
            .Text = std::move(text),
            .Spoken = std::move(spoken),
            .Font = kNumberFont,
            .AutoSize = true};
}

// A multiplier's mark at the upper left of its term: Times New Roman 27, right-aligned, sized to
// itself, "12/" until the first task.
TControlDesign Mark(std::string name, int left) {
    return {.Name = std::move(name),
            .Left = left,
            .Top = 38,
            .Width = 36,
            .Height = 31,
            .Text = "12/",
            .Font = kMarkFont,
            .Alignment = kRight,
            .AutoSize = true};
}

// A command button of the right-hand column: Arial 19, 100 by 30, spoken as it reads.
TControlDesign Command(std::string name, int top, const std::string& text) {
    return {.Name = std::move(name),
            .Kind = kButton,
            .Left = 750,
            .Top = top,
            .Width = 100,
            .Height = 30,
            .Text = text,
            .Spoken = text,
            .Font = kCommandFont};
}

// A counter: its rounded grey frame, its number centred in Times New Roman 32 over it, "1,2"
// until the first task, and its caption above, opaque. The spoken name of the frame says which
// counter it holds.
TControlDesign CounterFrame(std::string name, int top, std::string spoken) {
    return {.Name = std::move(name),
            .Kind = kShape,
            .Left = 790,
            .Top = top,
            .Width = 57,
            .Height = 36,
            .Spoken = std::move(spoken),
            .Shape = TShapeType::shRoundRect,
            .PenRgb = kGray};
}
TControlDesign Counter(std::string name, int top, std::string spoken) {
    return {.Name = std::move(name),
            .Left = 790,
            .Top = top,
            .Width = 57,
            .Height = 36,
            .Text = "1,2",
            .Spoken = std::move(spoken),
            .Font = kCounterFont,
            .Alignment = kCentre};
}
TControlDesign CounterCaption(std::string name, int top, int width, std::string text) {
    return {.Name = std::move(name),
            .Left = 780,
            .Top = top,
            .Width = width,
            .Height = 22,
            .Text = std::move(text),
            .Font = kCommandFont,
            .AutoSize = true,
            .Transparent = false};
}

// A fraction bar: a black outline round a white inside, two pixels high, width 0 until the
// layout fits it.
TControlDesign Bar(std::string name, int left, int width) {
    return {.Name = std::move(name),
            .Kind = kShape,
            .Left = left,
            .Top = 98,
            .Width = width,
            .Height = 2,
            .Spoken = "черта дроби"};
}

// A keypad: digits 5 to 9 on the upper row, 0 to 4 below, each 25 pixels right of the last;
// "<<<" and "проверка" beneath; the verdict at the upper right, its right edge at 128.
void AddStepGroup(std::vector<TControlDesign>& form, TStep step) {
    const TStepGroup& keys = StepGroup(step);
    const std::string group(keys.Group);
    const std::string caption(keys.Caption);
    form.push_back({.Name = group,
                    .Kind = kFrame,
                    .Left = 125 + 144 * (exercise::StepNumber(step) - 1),
                    .Top = 180,
                    .Width = 135,
                    .Height = 110,
                    .Text = caption,
                    .Spoken = caption,
                    .Font = kBoardFont,
                    .Visible = step == TStep::stCommonDenominator});

    for (int digit = 0; digit <= 9; ++digit) {
        const std::string text = std::to_string(digit);
        form.push_back({.Name = std::string(keys.Digits[static_cast<std::size_t>(digit)]),
                        .Kind = kButton,
                        .Parent = group,
                        .Left = 5 + 25 * (digit % 5),
                        .Top = digit >= 5 ? 40 : 61,
                        .Width = 23,
                        .Height = 20,
                        .Text = text,
                        .Spoken = text,
                        .Font = kDigitFont});
    }
    // The arrows say what the key does only to the eye.
    form.push_back({.Name = std::string(keys.Clear),
                    .Kind = kButton,
                    .Parent = group,
                    .Left = 5,
                    .Top = 82,
                    .Width = 48,
                    .Height = 20,
                    .Text = "<<<",
                    .Spoken = "стереть",
                    .Font = {"Arial", 13}});
    form.push_back({.Name = std::string(keys.Check),
                    .Kind = kButton,
                    .Parent = group,
                    .Left = 55,
                    .Top = 82,
                    .Width = 73,
                    .Height = 20,
                    .Text = "проверка",
                    .Spoken = "проверка",
                    .Font = {"Arial", 15}});
    form.push_back({.Name = std::string(keys.Verdict),
                    .Parent = group,
                    .Left = 75,
                    .Top = 16,
                    .Width = 53,
                    .Height = 22,
                    .Text = "верно",
                    .Spoken = caption + ": %1",
                    .Font = {"Arial", 19},
                    .Alignment = kRight,
                    .AutoSize = true});
}

}  // namespace

std::string SpokenCaption(const TControlDesign& design, const std::string& text) {
    const std::string& spoken = design.Spoken;
    if (text.empty() || spoken.empty()) {
        return text;
    }
    const std::size_t at = spoken.find("%1");
    return at == std::string::npos ? spoken : spoken.substr(0, at) + text + spoken.substr(at + 2);
}

std::string BoardCaption(TOperation operation) {
    switch (operation) {
        case TOperation::opSubtract:
            return "Вычитание дробей с разными знаменателями";
        case TOperation::opAdd:
            return "Сложение дробей с разными знаменателями";
    }
    return {};
}

std::vector<TControlDesign> FormDesign(TOperation operation) {
    const bool subtract = operation == TOperation::opSubtract;
    const std::string sign = exercise::OperationSign(operation);
    // The underscore of subtraction stands higher than the plus, so it reads as a minus; a screen
    // reader says the sign in words.
    const int signWidth = subtract ? 24 : 27;
    const std::string spokenSign = subtract ? "минус" : "плюс";

    std::vector<TControlDesign> form = {
        {.Name = kBoardFrame,
         .Kind = kFrame,
         .Parent = "",
         .Left = 8,
         .Top = 8,
         .Width = 880,
         .Height = 345,
         .Text = BoardCaption(operation),
         .Spoken = BoardCaption(operation),
         .Font = kBoardFont},
        {.Name = "Image1",
         .Kind = TControlKind::ckImage,
         .Left = 8,
         .Top = 24,
         .Width = 741,
         .Height = 250,
         .Spoken = "ученик у доски"},
        CounterFrame("Shape4", 110, "рамка счётчика ошибок"),
        Command("SpeedButton2", 224, "Сброс"),
        Number("Lbl_ch1", 190, 48, 48, 57),
        Command("Btn_dal", 189, "Далее"),
        Command("SpeedButton3", 259, "Закрыть"),
        Mark("Lbl_dm1", 160),
        Counter("Lbl_osh", 110, "ошибки: %1"),
        Sign("Lbl_pl1", 248, subtract ? 47 : 72, signWidth, sign, spokenSign),
        Number("Lbl_zn1", 192, 96, 46, 55),
        Bar("Shape1", 190, 20),
        Number("Lbl_ch2", 290, 48, 48, 57),
        Number("Lbl_zn2", 290, 96, 48, 57),
        Bar("Shape2", 290, 47),
        Sign("Lbl_r1", 340, 72, 27, "=", "равно"),
        Bar("Shape3", 390, 47),
        Number("Lbl_ch3", 390, 48, 48, 55),
        Number("Lbl_zn3", 390, 96, 48, 55),
        CounterCaption("Label6", 150, 64, "ошибки"),
        Mark("Lbl_dm2", 260),
        Sign("Lbl_r2", 444, 72, 27, "=", "равно"),
        SelfSizing(Number("Lbl_ch5", 518, 48, 48, 55)),
        Bar("Shape5", 518, 47),
        Number("Lbl_zn5", 518, 96, 48, 55),
        Number("Lbl_ch4", 454, 48, 48, 55),
        Sign("Lbl_pl2", 432, subtract ? 24 : 50, signWidth, sign, spokenSign),
        CounterCaption("Label1", 78, 70, "задания"),
        CounterFrame("Shape6", 38, "рамка счётчика заданий"),
        Counter("Lbl_zad", 38, "задания: %1"),
    };
    for (const TStep step : exercise::kSteps) {
        AddStepGroup(form, step);
    }
    return form;
}

}  // namespace form
