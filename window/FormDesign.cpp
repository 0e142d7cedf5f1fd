/*
 * Builds the window's controls as one flat list of records, from which nothing is drawn here.
 * Small builders each return a finished record by value, and FormDesign appends them in drawing
 * order, then calls AddStepGroup once for each of the four keypads. The board's controls are added
 * without a parent, and a last pass over the list puts them into GroupBox1. The control names of
 * the keypads come from one table, which StepControls also hands out, so the design and its
 * callers agree on them. Apart from these constant tables no state is kept, and each call of
 * FormDesign makes a new list.
 */
#include "window/FormDesign.h"

#include <array>

namespace window {

namespace {

using exercise::TOperation;
using toolkit::TAlignment;
using toolkit::TShapeType;

constexpr auto kLeft = TAlignment::taLeftJustify;
constexpr auto kRight = TAlignment::taRightJustify;
constexpr auto kCentre = TAlignment::taCenter;

const toolkit::TFontSpec kNumberFont{"Times New Roman", 48};
const toolkit::TFontSpec kMarkFont{"Times New Roman", 27};
const toolkit::TFontSpec kCounterFont{"Times New Roman", 32};
const toolkit::TFontSpec kCommandFont{"Arial", 19};
const toolkit::TFontSpec kBoardFont{"MS Sans Serif", 16};

constexpr unsigned kGray = 0x808080;

// Takes the record by value and returns it, so it can wrap any builder inside a push_back and
// replace the spoken text that builder chose.
TControlDesign Spoken(TControlDesign design, QString spoken) {
    design.Spoken = std::move(spoken);
    return design;
}

// A control of the kind given at its place; the kinds' own builders fill in the rest.
TControlDesign Placed(QString name, TControlKind kind, int left, int top, int width, int height) {
    // Whatever is not set here keeps the defaults of TControlDesign: no parent, visible,
    // transparent and no spoken text.
    TControlDesign design;
    design.Name = std::move(name);
    design.Kind = kind;
    design.Left = left;
    design.Top = top;
    design.Width = width;
    design.Height = height;
    return design;
}

// The last two flags are easy to confuse at a call: self-sizing has to be given, transparency is
// true unless a further false follows.
TControlDesign Label(QString name, int left, int top, int width, int height, QString text,
                     toolkit::TFontSpec font, TAlignment alignment, bool autoSize,
                     bool transparent = true) {
    TControlDesign design =
        Placed(std::move(name), TControlKind::ckLabel, left, top, width, height);
    design.Text = std::move(text);
    design.Font = std::move(font);
    design.Alignment = alignment;
    design.AutoSize = autoSize;
    design.Transparent = transparent;
    return design;
}

TControlDesign Shape(QString name, int left, int top, int width, int height, TShapeType shape,
                     unsigned penRgb) {
    // A shape has no caption to speak, so callers wrap the result in Spoken to give it an
    // accessible name.
    TControlDesign design =
        Placed(std::move(name), TControlKind::ckShape, left, top, width, height);
    design.Shape = shape;
    design.PenRgb = penRgb;
    return design;
}

// A frame with a white background and its caption in the board's font.
TControlDesign Frame(QString name, int left, int top, int width, int height, QString caption) {
    TControlDesign design =
        Placed(std::move(name), TControlKind::ckFrame, left, top, width, height);
    // The caption is copied here before the next statement moves it away; in the other order the
    // spoken name could be left empty.
    design.Spoken = caption;
    design.Text = std::move(caption);
    design.Font = kBoardFont;
    design.Transparent = false;
    return design;
}

// Bars differ only in left edge and width. All lie on pixel rows 98 and 99, which the boxes of the
// numbers above and below also cover, so those labels have to stay transparent for the bar to
// show.
TControlDesign Bar(QString name, int left, int width) {
    return Spoken(Shape(std::move(name), left, 98, width, 2, TShapeType::stRectangle, 0x000000),
                  "черта дроби");
}

TControlDesign Button(QString name, QString parent, int left, int top, int width, int height,
                      QString text, toolkit::TFontSpec font) {
    TControlDesign design =
        Placed(std::move(name), TControlKind::ckButton, left, top, width, height);
    design.Parent = std::move(parent);
    // Copied before the move below, as in Frame. A key whose text does not speak for itself gets
    // its words from Spoken.
    design.Spoken = text;
    design.Text = std::move(text);
    design.Font = std::move(font);
    return design;
}

// Each row is filled by position: group, ten digits, clear, check, verdict. The digits are indexed
// by their value, and the names do not run in that order: in the first row digit 0 is
// SpeedButton36, 1 is SpeedButton33 and 9 is SpeedButton29.
const std::array<TStepControls, 4> kSteps = {{
    {"GB_01",
     {"SpeedButton36", "SpeedButton33", "SpeedButton34", "SpeedButton35", "SpeedButton30",
      "SpeedButton31", "SpeedButton32", "SpeedButton27", "SpeedButton28", "SpeedButton29"},
     "SpeedButton37",
     "SpeedButton38",
     "Nod_ver"},
    {"GB_02",
     {"SpeedButton48", "SpeedButton45", "SpeedButton46", "SpeedButton47", "SpeedButton42",
      "SpeedButton43", "SpeedButton44", "SpeedButton39", "SpeedButton40", "SpeedButton41"},
     "SpeedButton49",
     "SpeedButton50",
     "Mn1_ver"},
    {"GB_03",
     {"SpeedButton60", "SpeedButton57", "SpeedButton58", "SpeedButton59", "SpeedButton54",
      "SpeedButton55", "SpeedButton56", "SpeedButton51", "SpeedButton52", "SpeedButton53"},
     "SpeedButton61",
     "SpeedButton62",
     "Mn2_ver"},
    {"GB_04",
     {"SpeedButton16", "SpeedButton13", "SpeedButton14", "SpeedButton15", "SpeedButton7",
      "SpeedButton8", "SpeedButton12", "SpeedButton4", "SpeedButton5", "SpeedButton6"},
     "SpeedButton17",
     "SpeedButton18",
     "Lbl_ver"},
}};

const std::array<const char*, 4> kStepCaptions = {"НОД", "1 множитель", "2 множитель", "сложить"};

// A keypad: digits 5 to 9 on the upper row, 0 to 4 below, each 25 pixels right of the last.
void AddStepGroup(std::vector<TControlDesign>& form, int step) {
    // Steps count from 1 and the tables from 0. This access is unchecked, so the caller has to
    // pass 1 to 4, as the loop in FormDesign does.
    const TStepControls& controls = kSteps[static_cast<std::size_t>(step - 1)];
    // Left edges come out at 125, 269, 413 and 557; with a width of 135 this leaves 9 pixels
    // between neighbouring groups.
    TControlDesign group = Frame(controls.Group, 125 + 144 * (step - 1), 180, 135, 110,
                                 kStepCaptions[static_cast<std::size_t>(step - 1)]);
    // Only the first step's group starts visible. The flag is set on the frame alone; the keys and
    // the verdict inside keep their own Visible at true.
    group.Visible = step == 1;
    // Appended before its keys so that the parent precedes its children, and copied rather than
    // moved because group.Text is read again for the verdict.
    form.push_back(group);

    const toolkit::TFontSpec digitFont{"Arial", 16};
    for (int digit = 0; digit <= 9; ++digit) {
        // Places count from the group's own corner. Digit 7 gets top 40 and left 5 + 25 * 2 = 55,
        // directly above digit 2 at top 61.
        const int top = digit >= 5 ? 40 : 61;
        const int left = 5 + 25 * (digit % 5);
        form.push_back(Button(controls.Digits[digit], controls.Group, left, top, 23, 20,
                              QString::number(digit), digitFont));
    }
    // The arrows say what the key does only to the eye.
    form.push_back(Spoken(
        Button(controls.Clear, controls.Group, 5, 82, 48, 20, "<<<", {"Arial", 13}), "стереть"));
    // Starts at 55 like digit 2 and ends at 55 + 73 = 128, the right edge of digits 4 and 9.
    form.push_back(
        Button(controls.Check, controls.Group, 55, 82, 73, 20, "проверка", {"Arial", 15}));
    TControlDesign verdict =
        Label(controls.Verdict, 75, 16, 53, 22, "верно", {"Arial", 19}, kRight, true);
    // Label sets no parent, and one left empty would be taken by GroupBox1 in the last pass of
    // FormDesign.
    verdict.Parent = controls.Group;
    // For step 1 this gives "НОД: %1", so the caption "верно" is spoken as "НОД: верно".
    verdict.Spoken = group.Text + ": %1";
    form.push_back(verdict);
}

}  // namespace

QString BoardCaption(TOperation operation) {
    return operation == TOperation::opSubtract ? "Вычитание дробей с разными знаменателями"
                                               : "Сложение дробей с разными знаменателями";
}

// A step outside 1 to 4 throws std::out_of_range: 0 wraps to a huge index and 5 gives index 4,
// both past the end. The reference stays valid while the program runs.
const TStepControls& StepControls(int step) {
    return kSteps.at(static_cast<std::size_t>(step - 1));
}

std::vector<TControlDesign> FormDesign(TOperation operation) {
    const bool subtract = operation == TOperation::opSubtract;
    const QString sign = QString::fromStdString(exercise::OperationSign(operation));
    // The underscore of subtraction stands higher than the plus, so it reads as a minus; a screen
    // reader says so in words.
    const int signWidth = subtract ? 24 : 27;
    const QString spokenSign = subtract ? "минус" : "плюс";

    std::vector<TControlDesign> form;

    form.push_back(Frame("GroupBox1", 8, 8, 880, 345, BoardCaption(operation)));
    form.push_back(
        Spoken(Placed("Image1", TControlKind::ckImage, 8, 24, 741, 250), "ученик у доски"));

    // Has the same rectangle as Lbl_osh and must come before it, so that the count is drawn over
    // the outline. Shape6 and Lbl_zad form the same pair.
    form.push_back(Spoken(Shape("Shape4", 790, 110, 57, 36, TShapeType::stRoundRect, kGray),
                          "рамка счётчика ошибок"));
    form.push_back(Button("SpeedButton2", "", 750, 224, 100, 30, "Сброс", kCommandFont));
    form.push_back(Label("Lbl_ch1", 190, 48, 48, 57, "12", kNumberFont, kCentre, false));
    form.push_back(Button("Btn_dal", "", 750, 189, 100, 30, "Далее", kCommandFont));
    form.push_back(Button("SpeedButton3", "", 750, 259, 100, 30, "Закрыть", kCommandFont));
    form.push_back(Label("Lbl_dm1", 160, 38, 36, 31, "12/", kMarkFont, kRight, true));
    form.push_back(Spoken(Label("Lbl_osh", 790, 110, 57, 36, "1,2", kCounterFont, kCentre, false),
                          "ошибки: %1"));
    // Subtraction raises this sign by 25 pixels, from 72 to 47, and Lbl_pl2 by 26, from 50 to 24.
    // The board layout moves only left edges and widths, so these tops are final.
    form.push_back(Spoken(
        Label("Lbl_pl1", 248, subtract ? 47 : 72, signWidth, 55, sign, kNumberFont, kLeft, true),
        spokenSign));
    form.push_back(Label("Lbl_zn1", 192, 96, 46, 55, "12", kNumberFont, kCentre, false));
    form.push_back(Bar("Shape1", 190, 20));
    form.push_back(Label("Lbl_ch2", 290, 48, 48, 57, "12", kNumberFont, kCentre, false));
    form.push_back(Label("Lbl_zn2", 290, 96, 48, 57, "12", kNumberFont, kCentre, false));
    form.push_back(Bar("Shape2", 290, 47));
    form.push_back(
        Spoken(Label("Lbl_r1", 340, 72, 27, 55, "=", kNumberFont, kLeft, true), "равно"));
    // The width is a starting value: this bar carries both Lbl_ch3 and Lbl_ch4 once
    // LayoutExpandedFraction has fitted it.
    form.push_back(Bar("Shape3", 390, 47));
    form.push_back(Label("Lbl_ch3", 390, 48, 48, 55, "12", kNumberFont, kCentre, false));
    form.push_back(Label("Lbl_zn3", 390, 96, 48, 55, "12", kNumberFont, kCentre, false));
    form.push_back(Label("Label6", 780, 150, 64, 22, "ошибки", kCommandFont, kLeft, true, false));
    form.push_back(Label("Lbl_dm2", 260, 38, 36, 31, "12/", kMarkFont, kRight, true));
    form.push_back(
        Spoken(Label("Lbl_r2", 444, 72, 27, 55, "=", kNumberFont, kLeft, true), "равно"));
    // Unlike the other numbers over and under the bars, this one is self-sizing from the start.
    form.push_back(Label("Lbl_ch5", 518, 48, 48, 55, "12", kNumberFont, kCentre, true));
    form.push_back(Bar("Shape5", 518, 47));
    form.push_back(Label("Lbl_zn5", 518, 96, 48, 55, "12", kNumberFont, kCentre, false));
    form.push_back(Label("Lbl_ch4", 454, 48, 48, 55, "12", kNumberFont, kCentre, false));
    form.push_back(Spoken(
        Label("Lbl_pl2", 432, subtract ? 24 : 50, signWidth, 55, sign, kNumberFont, kLeft, true),
        spokenSign));
    form.push_back(Label("Label1", 780, 78, 70, 22, "задания", kCommandFont, kLeft, true, false));
    form.push_back(Spoken(Shape("Shape6", 790, 38, 57, 36, TShapeType::stRoundRect, kGray),
                          "рамка счётчика заданий"));
    form.push_back(Spoken(Label("Lbl_zad", 790, 38, 57, 36, "1,2", kCounterFont, kCentre, false),
                          "задания: %1"));
    // The keypads overlap the lower part of Image1, so they have to follow it in the list to be
    // drawn on top.
    for (int step = 1; step <= 4; ++step) {
        AddStepGroup(form, step);
    }

    // Gives the board's controls and the four group frames their parent. Keys and verdicts already
    // name their group and are passed over; GroupBox1 is excluded because it would otherwise
    // become its own parent.
    for (TControlDesign& control : form) {
        if (control.Parent.isEmpty() && control.Name != "GroupBox1") {
            control.Parent = "GroupBox1";
        }
    }
    return form;
}

}  // namespace window
