// The built window against its design: every control by name, kind, parent, place, font and
// drawing order, the texts and visibility after start, and the window itself.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QScreen>

#include "TrainerTesting.h"
#include "toolkit/TApplication.h"
#include "toolkit/TGroupBox.h"
#include "toolkit/TImage.h"
#include "toolkit/TSpeedButton.h"

namespace window {
namespace {

using exercise::TOperation;
using testing::TWindowFixture;

// ExpectControl skips the comparison for a Left, Top or Width that holds this value. Height has no
// such way out, so every table row needs a real height.
constexpr int kMoved = -1;  // left or width set by the board layout, checked there

// One control as the design has it. It is a plain aggregate, so a test can either keep rows in a
// table or build one in braces at the call, as the keypad test does.
struct TExpectedControl {
    const char* Name;
    const char* Kind;  // frame, image, shape, button, label
    // Left and Top count from the parent's corner, not the window's, because they are compared
    // with the widget's x() and y().
    int Left, Top, Width, Height;
    const char* Font;
    // Zero switches off both font checks, family and size, for images and shapes, whose Font is
    // left empty.
    int Pixels;
};

// GroupBox1's controls other than the step groups, in drawing order.
const TExpectedControl kBoard[] = {
    {"Image1", "image", 8, 24, 741, 250, "", 0},
    {"Shape4", "shape", 790, 110, 57, 36, "", 0},
    {"SpeedButton2", "button", 750, 224, 100, 30, "Liberation Sans", 19},
    {"Lbl_ch1", "label", 190, 48, kMoved, 57, "Liberation Serif", 48},
    {"Btn_dal", "button", 750, 189, 100, 30, "Liberation Sans", 19},
    {"SpeedButton3", "button", 750, 259, 100, 30, "Liberation Sans", 19},
    {"Lbl_dm1", "label", kMoved, 38, kMoved, 31, "Liberation Serif", 27},
    {"Lbl_osh", "label", 790, 110, 57, 36, "Liberation Serif", 32},
    {"Lbl_pl1", "label", kMoved, kMoved, kMoved, 55, "Liberation Serif", 48},
    {"Lbl_zn1", "label", 192, 96, kMoved, 55, "Liberation Serif", 48},
    {"Shape1", "shape", 190, 98, kMoved, 2, "", 0},
    {"Lbl_ch2", "label", kMoved, 48, kMoved, 57, "Liberation Serif", 48},
    {"Lbl_zn2", "label", kMoved, 96, kMoved, 57, "Liberation Serif", 48},
    {"Shape2", "shape", kMoved, 98, kMoved, 2, "", 0},
    {"Lbl_r1", "label", kMoved, 72, 27, 55, "Liberation Serif", 48},
    {"Shape3", "shape", 390, 98, kMoved, 2, "", 0},
    {"Lbl_ch3", "label", 390, 48, kMoved, 55, "Liberation Serif", 48},
    {"Lbl_zn3", "label", 390, 96, kMoved, 55, "Liberation Serif", 48},
    {"Label6", "label", 780, 150, 64, 22, "Liberation Sans", 19},
    {"Lbl_dm2", "label", kMoved, 38, kMoved, 31, "Liberation Serif", 27},
    {"Lbl_r2", "label", kMoved, 72, kMoved, 55, "Liberation Serif", 48},
    {"Lbl_ch5", "label", kMoved, 48, kMoved, 55, "Liberation Serif", 48},
    {"Shape5", "shape", kMoved, 98, kMoved, 2, "", 0},
    {"Lbl_zn5", "label", kMoved, 96, kMoved, 55, "Liberation Serif", 48},
    {"Lbl_ch4", "label", kMoved, 48, kMoved, 55, "Liberation Serif", 48},
    {"Lbl_pl2", "label", kMoved, kMoved, kMoved, 55, "Liberation Serif", 48},
    {"Label1", "label", 780, 78, 70, 22, "Liberation Sans", 19},
    {"Shape6", "shape", 790, 38, 57, 36, "", 0},
    {"Lbl_zad", "label", 790, 38, 57, 36, "Liberation Serif", 32},
    {"GB_01", "frame", 125, 180, 135, 110, "Liberation Sans", 16},
    {"GB_02", "frame", 269, 180, 135, 110, "Liberation Sans", 16},
    {"GB_03", "frame", 413, 180, 135, 110, "Liberation Sans", 16},
    {"GB_04", "frame", 557, 180, 135, 110, "Liberation Sans", 16},
};

// Sorts a widget by the first cast that succeeds. A qobject_cast also accepts derived classes, so
// the order decides for a class that would match two of them. "other" stands in no table, so an
// unexpected class fails the comparison in ExpectControl.
const char* KindOf(QWidget* widget) {
    if (qobject_cast<toolkit::TGroupBox*>(widget)) return "frame";
    if (qobject_cast<toolkit::TImage*>(widget)) return "image";
    if (qobject_cast<toolkit::TShape*>(widget)) return "shape";
    if (qobject_cast<toolkit::TSpeedButton*>(widget)) return "button";
    if (qobject_cast<toolkit::TLabel*>(widget)) return "label";
    return "other";
}

// Checks one control against its row. Failed expectations let the remaining ones run, so a single
// run reports everything that is off about the control.
void ExpectControl(const TWindowFixture& t, const TExpectedControl& expected, const char* parent) {
    SCOPED_TRACE(expected.Name);
    QWidget* widget = t.Control(expected.Name);
    // The kinds are compared as text, since equal literals in two places need not share an
    // address.
    EXPECT_STREQ(KindOf(widget), expected.Kind);
    // The next check dereferences the parent. A failed assertion leaves only this helper; the
    // calling test goes on with its next control.
    ASSERT_TRUE(widget->parentWidget());
    EXPECT_EQ(widget->parentWidget()->objectName(), parent);
    // Each of the three is skipped on its own: Lbl_r1 has no fixed left, yet its top 72, width 27
    // and height 55 are still checked.
    if (expected.Left != kMoved) {
        EXPECT_EQ(widget->x(), expected.Left);
    }
    if (expected.Top != kMoved) {
        EXPECT_EQ(widget->y(), expected.Top);
    }
    if (expected.Width != kMoved) {
        EXPECT_EQ(widget->width(), expected.Width);
    }
    EXPECT_EQ(widget->height(), expected.Height);
    if (expected.Pixels != 0) {
        EXPECT_EQ(widget->font().family(), expected.Font);
        EXPECT_EQ(widget->font().pixelSize(), expected.Pixels);
    }
}

// The order of children is the drawing order: later siblings are painted over earlier ones.
int DrawingIndex(QWidget* widget) {
    // The list holds all child objects, so the indexes of controls may have gaps. Only comparing
    // the indexes of two siblings means something. The widget must have a parent.
    return static_cast<int>(widget->parentWidget()->children().indexOf(widget));
}

// Both programs are held to the same table. What differs between them, the place, width and text
// of the two signs and the title, is kMoved or absent there and is checked after the loop.
TEST(Form, EveryControlStandsAsDesigned) {
    for (const TOperation operation : {TOperation::opAdd, TOperation::opSubtract}) {
        SCOPED_TRACE(operation == TOperation::opAdd ? "sumtrainer" : "difftrainer");
        TWindowFixture t(operation, 2, 3, 3, 4);
        ExpectControl(t, {"GroupBox1", "frame", 8, 8, 880, 345, "Liberation Sans", 16}, "Form1");
        // Below any valid index, so the first control of the table passes even as child 0.
        int previous = -1;
        for (const auto& expected : kBoard) {
            ExpectControl(t, expected, "GroupBox1");
            const int index = DrawingIndex(t.Control(expected.Name));
            // The index only has to grow, not by exactly one, so children missing from the table
            // may stand in between. Swapping two rows of kBoard breaks this check even if every
            // place is right.
            EXPECT_GT(index, previous) << expected.Name << " is drawn out of order";
            previous = index;
        }

        // The signs: the underscore of subtraction is narrower and stands higher than the plus.
        const bool subtract = operation == TOperation::opSubtract;
        // The height is 55 for either sign, from kBoard, so the first one spans 72 to 127 as a
        // plus and 47 to 102 as an underscore.
        EXPECT_EQ(t.Label("Lbl_pl1")->y(), subtract ? 47 : 72);
        EXPECT_EQ(t.Label("Lbl_pl2")->y(), subtract ? 24 : 50);
        EXPECT_EQ(t.Label("Lbl_pl1")->width(), subtract ? 24 : 27);
        EXPECT_EQ(t.Text("Lbl_pl1"), subtract ? "_" : "+");
        EXPECT_EQ(t.Control<QGroupBox>("GroupBox1")->title(),
                  subtract ? "Вычитание дробей с разными знаменателями"
                           : "Сложение дробей с разными знаменателями");
    }
}

// Checks the four keypads, which share one layout and differ in the names of their buttons, their
// caption and their verdict label.
TEST(Form, EachStepGroupHoldsItsKeypadAndVerdict) {
    struct TGroup {
        const char* Name;
        const char* Caption;
        const char* Keys[12];  // 0 to 9, "<<<", "проверка"
        const char* Verdict;
    };
    const TGroup groups[] = {
        {"GB_01",
         "НОД",
         {"SpeedButton36", "SpeedButton33", "SpeedButton34", "SpeedButton35", "SpeedButton30",
          "SpeedButton31", "SpeedButton32", "SpeedButton27", "SpeedButton28", "SpeedButton29",
          "SpeedButton37", "SpeedButton38"},
         "Nod_ver"},
        {"GB_02",
         "1 множитель",
         {"SpeedButton48", "SpeedButton45", "SpeedButton46", "SpeedButton47", "SpeedButton42",
          "SpeedButton43", "SpeedButton44", "SpeedButton39", "SpeedButton40", "SpeedButton41",
          "SpeedButton49", "SpeedButton50"},
         "Mn1_ver"},
        {"GB_03",
         "2 множитель",
         {"SpeedButton60", "SpeedButton57", "SpeedButton58", "SpeedButton59", "SpeedButton54",
          "SpeedButton55", "SpeedButton56", "SpeedButton51", "SpeedButton52", "SpeedButton53",
          "SpeedButton61", "SpeedButton62"},
         "Mn2_ver"},
        {"GB_04",
         "сложить",
         {"SpeedButton16", "SpeedButton13", "SpeedButton14", "SpeedButton15", "SpeedButton7",
          "SpeedButton8", "SpeedButton12", "SpeedButton4", "SpeedButton5", "SpeedButton6",
          "SpeedButton17", "SpeedButton18"},
         "Lbl_ver"},
    };
    // Digits 5 to 9 on the upper row and 0 to 4 below, each 25 pixels right of the one before.
    const int digitLeft[10] = {5, 30, 55, 80, 105, 5, 30, 55, 80, 105};
    // One window serves all four groups although only the first is visible at the start: place,
    // font and text can be read from hidden controls too.
    TWindowFixture t(TOperation::opAdd, 2, 3, 3, 4);
    for (const auto& group : groups) {
        EXPECT_EQ(t.Control<QGroupBox>(group.Name)->title(), group.Caption);
        for (int digit = 0; digit <= 9; ++digit) {
            // Digit 7, for example, is expected at left 55, top 40, and digit 2 straight below it
            // at top 61. Keys 23 wide at a pitch of 25 leave a gap of 2 pixels.
            ExpectControl(t,
                          {group.Keys[digit], "button", digitLeft[digit], digit >= 5 ? 40 : 61, 23,
                           20, "Liberation Sans", 16},
                          group.Name);
            // Ties the name to the digit. Without it two buttons with swapped captions would pass,
            // as place and font would still fit.
            EXPECT_EQ(t.Control<QPushButton>(group.Keys[digit])->text(), QString::number(digit));
        }
        // The bottom row keeps the same gap and edge: this key ends at 5 + 48 = 53, the check key
        // starts at 55 and ends at 128, where the digits 4 and 9 end as well (105 + 23).
        ExpectControl(t, {group.Keys[10], "button", 5, 82, 48, 20, "Liberation Sans", 13},
                      group.Name);
        ExpectControl(t, {group.Keys[11], "button", 55, 82, 73, 20, "Liberation Sans", 15},
                      group.Name);
        EXPECT_EQ(t.Control<QPushButton>(group.Keys[10])->text(), "<<<");
        EXPECT_EQ(t.Control<QPushButton>(group.Keys[11])->text(), "проверка");
        // Left and width depend on the text of the verdict, so neither is fixed; their sum is
        // checked below.
        ExpectControl(t, {group.Verdict, "label", kMoved, 16, kMoved, 22, "Liberation Sans", 19},
                      group.Name);
        toolkit::TLabel* verdict = t.Label(group.Verdict);
        EXPECT_EQ(verdict->x() + verdict->width(), 128) << "a verdict keeps its right edge";
    }
}

TEST(Form, StartShowsTheFirstTaskAndNoPlaceholder) {
    TWindowFixture t(TOperation::opSubtract, 5, 6, 3, 4);
    // Every label's text at the start. The labels that get filled during the exercise must be
    // empty, so that no text from the design shows through before the first answer.
    const std::pair<const char*, const char*> texts[] = {
        {"Lbl_ch1", "5"}, {"Lbl_zn1", "6"},      {"Lbl_ch2", "3"},     {"Lbl_zn2", "4"},
        {"Lbl_pl1", "_"}, {"Lbl_r1", "="},       {"Lbl_zad", "1"},     {"Lbl_osh", "0"},
        {"Lbl_ch3", ""},  {"Lbl_zn3", ""},       {"Lbl_ch4", ""},      {"Lbl_pl2", ""},
        {"Lbl_dm1", ""},  {"Lbl_dm2", ""},       {"Lbl_r2", ""},       {"Lbl_ch5", ""},
        {"Lbl_zn5", ""},  {"Nod_ver", ""},       {"Mn1_ver", ""},      {"Mn2_ver", ""},
        {"Lbl_ver", ""},  {"Label1", "задания"}, {"Label6", "ошибки"},
    };
    for (const auto& [name, text] : texts) {
        EXPECT_EQ(t.Text(name), QString::fromUtf8(text)) << name;
    }
    // isVisible() is true only if all the parents are shown too. This check proves the window is
    // up, without which the three hidden groups below would pass for the wrong reason.
    EXPECT_TRUE(t.Control("GB_01")->isVisible());
    for (const char* hidden : {"GB_02", "GB_03", "GB_04"}) {
        EXPECT_FALSE(t.Control(hidden)->isVisible()) << hidden;
    }
    // The two captions start at 780, right of the picture, which ends at 8 + 741 = 749, and paint
    // their own background. Lbl_ch1 lies over the picture and has to let it through.
    EXPECT_FALSE(t.Label("Label1")->Transparent());
    EXPECT_FALSE(t.Label("Label6")->Transparent());
    EXPECT_TRUE(t.Label("Lbl_ch1")->Transparent());
}

TEST(Form, TheWindowIsAFixedDialogOnTopOfOthers) {
    TWindowFixture t(TOperation::opAdd, 2, 3, 3, 4);
    TForm1& form = *t.Form;
    EXPECT_EQ(form.objectName(), "Form1");
    EXPECT_EQ(form.windowTitle(), "Обыкновенные дроби");
    // GroupBox1 starts at 8, 8 and is 880 by 345, so it ends at 888, 353 and leaves a margin of 7
    // on the right and 6 below.
    EXPECT_EQ(form.size(), QSize(895, 359));
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "not resizable";
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(form.font().family(), "Liberation Sans");
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_FALSE(form.windowIcon().isNull());
    // The available geometry leaves out panels and taskbars, and the frame geometry includes the
    // title bar, so it is the framed window that is centred in the usable area. Two pixels of
    // slack absorb the rounding of whole-number centres.
    const QRect screen = form.screen()->availableGeometry();
    EXPECT_LE(std::abs(form.frameGeometry().center().x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(form.frameGeometry().center().y() - screen.center().y()), 2);
}

// The board picture decodes at its designed size, with a light plain surface where the numbers
// are written.
TEST(Form, ThePictureIsTheBoardBehindTheFractions) {
    TWindowFixture t(TOperation::opAdd, 2, 3, 3, 4);
    const QImage& picture = t.Control<toolkit::TImage>("Image1")->Picture();
    // The loops below read up to x 735 and y 140, so the size has to be certain before any pixel
    // is read.
    ASSERT_EQ(picture.size(), QSize(741, 250));
    // Samples every fourth row and fifth column, 34 by 120 points. Image1 stands at 8, 24 in
    // GroupBox1, so this covers x 148 to 743 and y 32 to 164 there, the area where the fractions
    // are written.
    for (int y = 8; y <= 140; y += 4) {
        for (int x = 140; x <= 735; x += 5) {
            const QColor pixel = picture.pixelColor(x, y);
            // The darkest channel decides, so a strong tint fails as well as a grey: 255, 255, 100
            // counts as 100. The assertion stops at the first bad pixel instead of reporting
            // thousands.
            ASSERT_GE(std::min({pixel.red(), pixel.green(), pixel.blue()}), 220)
                << "dark pixel at " << x << ", " << y;
        }
    }
}

// Screenshots of each program right after start, for a look and for README.md.
TEST(Form, ScreenshotsAfterStart) {
    for (const TOperation operation : {TOperation::opAdd, TOperation::opSubtract}) {
        TWindowFixture t(operation, 2, 3, 3, 4);
        const QString name = operation == TOperation::opAdd ? "sumtrainer" : "difftrainer";
        // Grabbing renders the window with its children. The size below matches the window's own
        // only at a device pixel ratio of 1.
        const QImage shot = t.Form->grab().toImage();
        EXPECT_EQ(shot.size(), QSize(895, 359));
        // save() returns false when the file cannot be written, so an unwritable folder fails the
        // test.
        EXPECT_TRUE(
            shot.save(testing::ScreenshotPath(QString("screenshot-start-%1.png").arg(name))));
    }
}

}  // namespace
}  // namespace window
