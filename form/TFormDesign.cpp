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
        {.Name = "Shape4",
         .Kind = kShape,
         .Left = 790,
         .Top = 110,
         .Width = 57,
         .Height = 36,
         .Spoken = "рамка счётчика ошибок",
         .Shape = TShapeType::shRoundRect,
         .PenRgb = kGray},
        {.Name = "SpeedButton2",
         .Kind = kButton,
         .Left = 750,
         .Top = 224,
         .Width = 100,
         .Height = 30,
         .Text = "Сброс",
         .Spoken = "Сброс",
         .Font = kCommandFont},
        Number("Lbl_ch1", 190, 48, 48, 57),
        {.Name = "Btn_dal",
         .Kind = kButton,
         .Left = 750,
         .Top = 189,
         .Width = 100,
         .Height = 30,
         .Text = "Далее",
         .Spoken = "Далее",
         .Font = kCommandFont},
        {.Name = "SpeedButton3",
         .Kind = kButton,
         .Left = 750,
         .Top = 259,
         .Width = 100,
         .Height = 30,
         .Text = "Закрыть",
         .Spoken = "Закрыть",
         .Font = kCommandFont},
        {.Name = "Lbl_dm1",
         .Left = 160,
         .Top = 38,
         .Width = 36,
         .Height = 31,
         .Text = "12/",
         .Font = kMarkFont,
         .Alignment = kRight,
         .AutoSize = true},
        {.Name = "Lbl_osh",
         .Left = 790,
         .Top = 110,
         .Width = 57,
         .Height = 36,
         .Text = "1,2",
         .Spoken = "ошибки: %1",
         .Font = kCounterFont,
         .Alignment = kCentre},
        {.Name = "Lbl_pl1",
         .Left = 248,
         .Top = subtract ? 47 : 72,
         .Width = signWidth,
         .Height = 55,
         .Text = sign,
         .Spoken = spokenSign,
         .Font = kNumberFont,
         .AutoSize = true},
        Number("Lbl_zn1", 192, 96, 46, 55),
        Bar("Shape1", 190, 20),
        Number("Lbl_ch2", 290, 48, 48, 57),
        Number("Lbl_zn2", 290, 96, 48, 57),
        Bar("Shape2", 290, 47),
        {.Name = "Lbl_r1",
         .Left = 340,
         .Top = 72,
         .Width = 27,
         .Height = 55,
         .Text = "=",
         .Spoken = "равно",
         .Font = kNumberFont,
         .AutoSize = true},
        Bar("Shape3", 390, 47),
        Number("Lbl_ch3", 390, 48, 48, 55),
        Number("Lbl_zn3", 390, 96, 48, 55),
        {.Name = "Label6",
         .Left = 780,
         .Top = 150,
         .Width = 64,
         .Height = 22,
         .Text = "ошибки",
         .Font = kCommandFont,
         .AutoSize = true,
         .Transparent = false},
        {.Name = "Lbl_dm2",
         .Left = 260,
         .Top = 38,
         .Width = 36,
         .Height = 31,
         .Text = "12/",
         .Font = kMarkFont,
         .Alignment = kRight,
         .AutoSize = true},
        {.Name = "Lbl_r2",
         .Left = 444,
         .Top = 72,
         .Width = 27,
         .Height = 55,
         .Text = "=",
         .Spoken = "равно",
         .Font = kNumberFont,
         .AutoSize = true},
        SelfSizing(Number("Lbl_ch5", 518, 48, 48, 55)),
        Bar("Shape5", 518, 47),
        Number("Lbl_zn5", 518, 96, 48, 55),
        Number("Lbl_ch4", 454, 48, 48, 55),
        {.Name = "Lbl_pl2",
         .Left = 432,
         .Top = subtract ? 24 : 50,
         .Width = signWidth,
         .Height = 55,
         .Text = sign,
         .Spoken = spokenSign,
         .Font = kNumberFont,
         .AutoSize = true},
        {.Name = "Label1",
         .Left = 780,
         .Top = 78,
         .Width = 70,
         .Height = 22,
         .Text = "задания",
         .Font = kCommandFont,
         .AutoSize = true,
         .Transparent = false},
        {.Name = "Shape6",
         .Kind = kShape,
         .Left = 790,
         .Top = 38,
         .Width = 57,
         .Height = 36,
         .Spoken = "рамка счётчика заданий",
         .Shape = TShapeType::shRoundRect,
         .PenRgb = kGray},
        {.Name = "Lbl_zad",
         .Left = 790,
         .Top = 38,
         .Width = 57,
         .Height = 36,
         .Text = "1,2",
         .Spoken = "задания: %1",
         .Font = kCounterFont,
         .Alignment = kCentre},
    };
    for (const TStep step : exercise::kSteps) {
        AddStepGroup(form, step);
    }
    return form;
}

}  // namespace form
