// The fraction layout as a pupil sees it while typing. Every expectation is derived from the
// widths the board's fonts give the texts, measured here, never from the layout code.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "TrainerTesting.h"
#include "toolkit/TFonts.h"
#include "window/TQtTextMeasure.h"

namespace window {
namespace {

using exercise::TOperation;
using form::FormDesign;
using form::TControlDesign;
using testing::TWindowFixture;

// Horizontal space expected between neighbouring parts of an expression, written out here so that
// a changed gap in the layout shows as a failure.
constexpr int kGap = 10;

// Goes through FontSpecOf to measure in the font that the window really draws with. Numbers and
// signs are expected at 48 pixels, the small marks of MarkWidth at 27.
int NumberWidth(const QString& text) {
    return QFontMetrics(toolkit::MakeFont(FontSpecOf({"Times New Roman", 48})))
        .horizontalAdvance(text);
}
int MarkWidth(const QString& text) {
    return QFontMetrics(toolkit::MakeFont(FontSpecOf({"Times New Roman", 27})))
        .horizontalAdvance(text);
}
// Subtraction is drawn with an underscore, so the widths have to be measured from that character
// and not from a minus.
QString SignOf(TOperation operation) {
    return operation == TOperation::opAdd ? "+" : "_";
}

// One past the last pixel, so it equals the x of a neighbour that touches the widget.
// QRect::right() would give one less.
int Right(const QWidget* widget) {
    return widget->x() + widget->width();
}

// Where the given fractions must stand.
void ExpectGivenFractions(const TWindowFixture& t, TOperation operation, int n1, int d1, int n2,
                          int d2) {
    // The wider of the two numbers sets the bar: for 7/12 the bar and both labels are as wide as
    // "12".
    const int bar1 = std::max(NumberWidth(QString::number(n1)), NumberWidth(QString::number(d1)));
    EXPECT_EQ(t.Shape("Shape1")->x(), 190);
    EXPECT_EQ(t.Shape("Shape1")->width(), bar1);
    EXPECT_EQ(t.Label("Lbl_ch1")->x(), 190);
    EXPECT_EQ(t.Label("Lbl_zn1")->x(), 192) << "the first denominator stands 2 pixels right";
    EXPECT_EQ(t.Label("Lbl_ch1")->width(), bar1);
    EXPECT_EQ(t.Label("Lbl_zn1")->width(), bar1);

    // From here each position builds on the one before: sign, second fraction, equals sign. One
    // wrong width therefore shifts everything to its right.
    const int sign = 190 + bar1 + kGap;
    EXPECT_EQ(t.Label("Lbl_pl1")->x(), sign);
    EXPECT_EQ(t.Label("Lbl_pl1")->width(), NumberWidth(SignOf(operation)));

    const int second = sign + NumberWidth(SignOf(operation)) + kGap;
    const int bar2 = std::max(NumberWidth(QString::number(n2)), NumberWidth(QString::number(d2)));
    // The second denominator starts level with its bar; the shift of 2 pixels belongs to the first
    // one alone.
    for (const char* name : {"Shape2", "Lbl_ch2", "Lbl_zn2"}) {
        EXPECT_EQ(t.Control(name)->x(), second) << name;
        EXPECT_EQ(t.Control(name)->width(), bar2) << name;
    }
    EXPECT_EQ(t.Label("Lbl_r1")->x(), second + bar2 + kGap);
}

struct TGiven {
    TOperation Operation;
    int N1, D1, N2, D2;
};

// Several tasks one after another on one window, so a width left over from the task before
// would show.
TEST(BoardLayout, GivenFractionsSitOnBarsAsWideAsTheirWiderNumber) {
    // Wide and narrow numbers follow each other on purpose, as with 12/7 after 7/12, so a bar has
    // to shrink as well as grow.
    const TGiven tasks[] = {
        {TOperation::opAdd, 7, 12, 5, 6},        {TOperation::opAdd, 12, 7, 2, 15},
        {TOperation::opAdd, 19, 18, 26, 3},      {TOperation::opAdd, 2, 3, 3, 4},
        {TOperation::opSubtract, 7, 12, 2, 6},   {TOperation::opSubtract, 12, 7, 2, 15},
        {TOperation::opSubtract, 19, 2, 26, 25}, {TOperation::opSubtract, 3, 4, 2, 3},
    };
    for (const TOperation operation : {TOperation::opAdd, TOperation::opSubtract}) {
        TWindowFixture t(operation, 2, 3, 3, 4);
        for (const auto& task : tasks) {
            if (task.Operation != operation) continue;
            SCOPED_TRACE(QString("%1/%2 %3 %4/%5")
                             .arg(task.N1)
                             .arg(task.D1)
                             .arg(SignOf(operation))
                             .arg(task.N2)
                             .arg(task.D2)
                             .toStdString());
            // The task has to be queued before the click, since the button takes the next one at
            // once.
            t.Tasks.Queue(task.N1, task.D1, task.N2, task.D2);
            t.Click("Btn_dal");
            ExpectGivenFractions(t, operation, task.N1, task.D1, task.N2, task.D2);
        }
    }
}

// The 7 of 7/12 is drawn centred over the bar: its ink lies as far from either end.
TEST(BoardLayout, ANarrowNumeratorIsDrawnCentredOverItsBar) {
    TWindowFixture t(TOperation::opAdd, 7, 12, 5, 6);
    QWidget* board = t.Control("GroupBox1");
    const QImage shot = board->grab().toImage();
    const toolkit::TLabel* numerator = t.Label("Lbl_ch1");
    // The bounds start crossed over. If no dark pixel turns up they stay so, and the assertion
    // after the loop fails instead of the margins being computed from nothing.
    int inkLeft = shot.width();
    int inkRight = -1;
    // The rows stop just above the bar, whose own dark line would otherwise count as ink from end
    // to end. Label coordinates can index the picture because both are relative to the group box,
    // with one pixel to a unit.
    for (int y = numerator->y(); y < t.Shape("Shape1")->y(); ++y) {
        for (int x = numerator->x(); x < Right(numerator); ++x) {
            if (qGray(shot.pixel(x, y)) < 100) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    }
    ASSERT_LE(inkLeft, inkRight) << "no ink of the numerator found";
    const toolkit::TShape* bar = t.Shape("Shape1");
    const int leftMargin = inkLeft - bar->x();
    // Right is one past the bar's last pixel and inkRight is a pixel that has ink, hence the 1.
    const int rightMargin = Right(bar) - 1 - inkRight;
    // A wide margin proves that the digit is much narrower than its bar. Without it, ink filling
    // the bar would pass as centred.
    EXPECT_GT(leftMargin, 8);
    // The slack of 3 pixels allows for rounding and for a digit whose ink is not centred in its
    // own advance width.
    EXPECT_LE(std::abs(leftMargin - rightMargin), 3);
}

// Where the expanded fraction must stand, whatever the marks and the typed denominator show.
void ExpectExpandedFraction(const TWindowFixture& t, TOperation operation, int n1, int n2) {
    // The terms are the numerators as given, not yet multiplied: for 12/7 the first term is as
    // wide as "12" whatever multiplier is typed.
    const int first = NumberWidth(QString::number(n1));
    const int sign = 390 + first + kGap;
    const int second = sign + NumberWidth(SignOf(operation)) + kGap;
    const int secondRight = second + NumberWidth(QString::number(n2));
    EXPECT_EQ(t.Label("Lbl_ch3")->x(), 390);
    EXPECT_EQ(t.Label("Lbl_ch3")->width(), first);
    EXPECT_EQ(t.Label("Lbl_pl2")->x(), sign);
    EXPECT_EQ(t.Label("Lbl_ch4")->x(), second);
    EXPECT_EQ(Right(t.Label("Lbl_ch4")), secondRight);
    EXPECT_EQ(t.Shape("Shape3")->x(), 390);
    // One bar spans both terms and the sign between them, from 390 to the end of the second term.
    EXPECT_EQ(t.Shape("Shape3")->width(), secondRight - 390);
    EXPECT_EQ(t.Label("Lbl_zn3")->x(), 390);
    EXPECT_EQ(t.Label("Lbl_zn3")->width(), secondRight - 390) << "centred under the whole bar";
    // Each mark ends exactly where its term begins, so a longer multiplier can only extend to the
    // left.
    EXPECT_EQ(Right(t.Label("Lbl_dm1")), 390);
    EXPECT_EQ(Right(t.Label("Lbl_dm2")), second);
}

TEST(BoardLayout, EveryStepOneDigitLaysTheExpandedFractionOutAgain) {
    for (const TOperation operation : {TOperation::opAdd, TOperation::opSubtract}) {
        SCOPED_TRACE(SignOf(operation).toStdString());
        TWindowFixture t(operation, 12, 7, 3, 4);
        // A single digit is enough to bring up the expanded fraction, with marks that show only
        // the slash.
        t.Type(1, "2");
        ExpectExpandedFraction(t, operation, 12, 3);
        EXPECT_EQ(t.Label("Lbl_dm1")->width(), MarkWidth("/"));
        // The second digit makes 28, the common denominator of sevenths and quarters, so the check
        // passes; 28 / 7 = 4 is then the first multiplier. The 21 typed for step 3 is never
        // checked and is there to make a mark of two digits.
        t.Type(1, "8");
        t.Check(1);
        t.Type(2, "4");
        t.Type(3, "21");
        // Another digit in step 1 turns 28 into 280. The multipliers belonged to the old
        // denominator, so both marks are expected to fall back to the bare slash and its width.
        t.Type(1, "0");
        EXPECT_EQ(t.Text("Lbl_zn3"), "280");
        EXPECT_EQ(t.Text("Lbl_dm1"), "/");
        EXPECT_EQ(t.Text("Lbl_dm2"), "/");
        EXPECT_EQ(t.Label("Lbl_dm2")->width(), MarkWidth("/"));
        ExpectExpandedFraction(t, operation, 12, 3);
    }
}

TEST(BoardLayout, MarksGrowToTheLeftAgainstTheirTerms) {
    TWindowFixture t(TOperation::opAdd, 2, 3, 3, 4);
    t.Type(1, "12");
    t.Check(1);
    // The edges are noted before any multiplier is typed, and each longer one is then held against
    // the same two values.
    const int firstTerm = t.Label("Lbl_ch3")->x();
    const int secondTerm = t.Label("Lbl_ch4")->x();
    for (const QString digits : {"1", "12", "123"}) {
        SCOPED_TRACE(digits.toStdString());
        // Typed digits are appended, so without clearing, "12" after "1" would read "112".
        t.Clear(2);
        t.Clear(3);
        t.Type(2, digits);
        t.Type(3, digits);
        for (const char* mark : {"Lbl_dm1", "Lbl_dm2"}) {
            EXPECT_EQ(t.Text(mark), digits + "/");
            EXPECT_EQ(t.Label(mark)->width(), MarkWidth(digits + "/")) << mark;
            EXPECT_EQ(t.Label(mark)->y(), 38);
            EXPECT_EQ(t.Label(mark)->height(), 31);
        }
        EXPECT_EQ(Right(t.Label("Lbl_dm1")), firstTerm);
        EXPECT_EQ(Right(t.Label("Lbl_dm2")), secondTerm);
    }
}

// 19/20 + 26/27 = 1033/540: a four-digit numerator over a three-digit denominator.
TEST(BoardLayout, AWideResultNumeratorWidensTheBarAndCentresTheDenominator) {
    TWindowFixture t(TOperation::opAdd, [](auto& tasks) { tasks.QueueDraws({17, 17, 24, 24}); });
    // The rest of the test depends on the fractions that the queued draws produce, so it stops
    // here if the first denominator is not 20.
    ASSERT_EQ(t.Text("Lbl_zn1"), "20");
    // 540 is the least common multiple of 20 and 27, with 540 / 20 = 27 and 540 / 27 = 20 as
    // multipliers. Only three answers are given, which leaves step 4 to be typed digit by digit:
    // 19 * 27 + 26 * 20 = 1033.
    t.Answer({"540", "27", "20"});

    // The result begins after the expanded bar, a gap, the equals sign and another gap. None of
    // these depends on the result, so its left edge must hold still while the numerator grows.
    const int resultLeft = Right(t.Shape("Shape3")) + kGap + NumberWidth("=") + kGap;
    EXPECT_EQ(t.Label("Lbl_r2")->x(), Right(t.Shape("Shape3")) + kGap);
    EXPECT_EQ(t.Text("Lbl_zn5"), "540");
    for (const char* name : {"Shape5", "Lbl_zn5", "Lbl_ch5"}) {
        EXPECT_EQ(t.Control(name)->x(), resultLeft) << name;
    }
    EXPECT_EQ(t.Shape("Shape5")->width(), NumberWidth("540"));

    struct TTyped {
        const char* Digit;
        const char* Shown;
    };
    for (const TTyped typed :
         {TTyped{"1", "1"}, TTyped{"0", "10"}, TTyped{"3", "103"}, TTyped{"3", "1033"}}) {
        t.Type(4, typed.Digit);
        SCOPED_TRACE(typed.Shown);
        // The denominator sets the least width: a lone "1" keeps the bar as wide as "540", and
        // "1033" stretches it.
        const int bar = std::max(NumberWidth(typed.Shown), NumberWidth("540"));
        EXPECT_EQ(t.Shape("Shape5")->width(), bar);
        EXPECT_EQ(t.Label("Lbl_ch5")->width(), bar);
        EXPECT_EQ(t.Label("Lbl_zn5")->width(), bar);
        for (const char* name : {"Shape5", "Lbl_zn5", "Lbl_ch5"}) {
            EXPECT_EQ(t.Control(name)->x(), resultLeft) << name;
        }
    }
    t.Check(4);
    EXPECT_EQ(t.Text("Lbl_ver"), exercise::kVerdictRight);

    t.Clear(4);
    EXPECT_EQ(t.Text("Lbl_ch5"), "");
    EXPECT_EQ(t.Shape("Shape5")->width(), NumberWidth("1033")) << "clearing keeps the bar";
    EXPECT_EQ(t.Label("Lbl_zn5")->width(), NumberWidth("1033"));
}

TEST(BoardLayout, NextTaskPutsTheBarsBackAndFitsTheNewOne) {
    TWindowFixture t(TOperation::opSubtract, 3, 4, 2, 3);
    // 3/4 - 2/3 over 12 is 9/12 - 8/12, so the numerator is 1.
    t.Answer({"12", "3", "4", "1"});
    ASSERT_GT(t.Shape("Shape5")->width(), 0);

    t.Tasks.Queue(13, 15, 4, 9);
    t.Click("Btn_dal");
    // The fractions of the solved task must vanish: a bar of width 0 draws nothing until the pupil
    // types a denominator again.
    EXPECT_EQ(t.Shape("Shape3")->width(), 0);
    EXPECT_EQ(t.Shape("Shape5")->width(), 0);
    ExpectGivenFractions(t, TOperation::opSubtract, 13, 15, 4, 9);
    for (const char* name : {"Lbl_ch3", "Lbl_zn3", "Lbl_zn5"}) {
        // The model is asked, not the widget, because AutoSize is part of the control's state
        // there.
        EXPECT_TRUE(t.Form->Model().Control(name).AutoSize) << name;
    }
}

// Only left edges and widths move: every top and height stays as designed, through a task.
TEST(BoardLayout, TopsAndHeightsNeverMove) {
    TWindowFixture t(TOperation::opAdd, 2, 3, 3, 4);
    std::vector<std::pair<QString, QRect>> designed;
    for (const TControlDesign& design : FormDesign(TOperation::opAdd)) {
        designed.emplace_back(QString::fromStdString(design.Name),
                              QRect(design.Left, design.Top, design.Width, design.Height));
    }
    // Compares each control with the design. An assertion inside a lambda leaves only the lambda,
    // so a failure ends this round of comparisons while the task goes on.
    auto expectTops = [&] {
        for (const auto& [name, place] : designed) {
            const QWidget* control = t.Control(name);
            ASSERT_EQ(control->y(), place.y()) << name.toStdString();
            ASSERT_EQ(control->height(), place.height()) << name.toStdString();
        }
    };
    // The answers solve 2/3 + 3/4: 12 as denominator, 4 and 3 as multipliers, and 8 + 9 = 17. The
    // positions are compared after the first entry, with all four steps filled in, and after
    // moving on to the next task.
    t.Type(1, "12");
    expectTops();
    t.Check(1);
    t.Type(2, "4");
    t.Check(2);
    t.Type(3, "3");
    t.Check(3);
    t.Type(4, "17");
    expectTops();
    t.Check(4);
    t.Click("Btn_dal");
    expectTops();
}

// Screenshots of a solved task of each program, for a look and for README.md.
TEST(BoardLayout, ScreenshotsOfASolvedTask) {
    struct TSolved {
        TOperation Operation;
        int Task[4];
        const char* Answers[4];
        const char* Name;
    };
    // The answers are worked out by hand: 7/12 + 5/18 is 21/36 + 10/36 = 31/36, and 13/15 - 4/9 is
    // 39/45 - 20/45 = 19/45.
    const TSolved solved[] = {
        {TOperation::opAdd, {7, 12, 5, 18}, {"36", "3", "2", "31"}, "sumtrainer"},
        {TOperation::opSubtract, {13, 15, 4, 9}, {"45", "3", "5", "19"}, "difftrainer"},
    };
    for (const auto& task : solved) {
        TWindowFixture t(task.Operation, task.Task[0], task.Task[1], task.Task[2], task.Task[3]);
        for (int step = 1; step <= 4; ++step) {
            t.Type(step, task.Answers[step - 1]);
            t.Check(step);
        }
        // Only a task solved correctly is worth a picture, so the final verdict is tested before
        // the window is grabbed.
        EXPECT_EQ(t.Text("Lbl_ver"), exercise::kVerdictRight);
        // Saving returns false when the file cannot be written, which fails the test.
        EXPECT_TRUE(t.Form->grab().save(
            testing::ScreenshotPath(QString("screenshot-solved-%1.png").arg(task.Name))));
    }
}

}  // namespace
}  // namespace window
