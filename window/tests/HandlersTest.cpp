// The handlers of the real window, driven by mouse clicks: every key reaches its own step and
// digit, the command buttons, the message boxes and the error box.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "TrainerTesting.h"
#include "exercise/tests/SumTask.h"
#include "toolkit/TApplication.h"

namespace window {
namespace {

using exercise::TOperation;
using testing::CaptureBoxes;
using testing::StepControls;
using testing::TWindowFixture;

// The entry of a step as its label shows it.
QString EntryOf(const TWindowFixture& t, int step) {
    // Indexed by step - 1, so the step must be 1 to 4: common denominator, first multiplier,
    // second multiplier, resulting numerator.
    const char* labels[] = {"Lbl_zn3", "Lbl_dm1", "Lbl_dm2", "Lbl_ch5"};
    QString shown = t.Text(labels[step - 1]);
    // "10/" gives "10". Chopping an empty text leaves it empty, so a step without an entry still
    // reads as "".
    if (step == 2 || step == 3) shown.chop(1);  // the mark's closing "/"
    return shown;
}

// 2/3 + 3/4 with the steps before the given one answered right, so its group is shown.
void OpenStep(const TWindowFixture& t, int step) {
    // Answers in order, because a group appears only after the step before it was checked as
    // right. Step 1 needs nothing, and the given step itself stays empty. The window must hold the
    // task 2/3 + 3/4, since the answers are fixed to it.
    for (int done = 1; done < step; ++done) {
        t.Type(done, exercise::testing::SumAnswer(done));
        t.Check(done);
    }
}

TEST(Handlers, EveryDigitKeyTypesItsDigitIntoItsOwnStep) {
    for (int step = 1; step <= 4; ++step) {
        // A fresh window for each step, so that no entry of an earlier round can be taken for a
        // stray digit.
        TWindowFixture t(TOperation::opAdd, 2, 3, 3, 4);
        OpenStep(t, step);
        // The zero key is covered as the second key of each round: digit 7 must give "70".
        for (int digit = 1; digit <= 9; ++digit) {
            SCOPED_TRACE(QString("step %1, digit %2").arg(step).arg(digit).toStdString());
            t.Click(StepControls(step).Clear);
            EXPECT_EQ(EntryOf(t, step), "");
            t.Click(StepControls(step).Digits[digit]);
            t.Click(StepControls(step).Digits[0]);
            EXPECT_EQ(EntryOf(t, step), QString("%1%2").arg(digit).arg(0));
            for (int other = 1; other <= 4; ++other) {
                // Only later steps must be empty. Earlier ones hold the answers OpenStep typed,
                // and the step itself holds the two digits.
                if (other > step) {
                    EXPECT_EQ(EntryOf(t, other), "") << other;
                }
            }
        }
    }
}

TEST(Handlers, EachCheckKeyChecksItsOwnStep) {
    TWindowFixture t(TOperation::opAdd, 2, 3, 3, 4);
    // Steps 1 to 3 are checked as right on the way, which leaves the three verdicts the loop
    // reads.
    OpenStep(t, 4);
    const char* verdicts[] = {"Nod_ver", "Mn1_ver", "Mn2_ver", "Lbl_ver"};
    for (int step = 1; step <= 3; ++step) {
        EXPECT_EQ(t.Text(verdicts[step - 1]), exercise::kVerdictRight) << step;
        EXPECT_EQ(t.Label(verdicts[step - 1])->TextColor(), QColor(0, 128, 0));
    }
    // One more than the right numerator, 2 * 4 + 3 * 3 = 17 over 12. The count of 1 below also
    // shows that the three right checks before it added no error.
    t.Type(4, "18");
    t.Check(4);
    EXPECT_EQ(t.Text("Lbl_ver"), exercise::kVerdictWrong);
    EXPECT_EQ(t.Label("Lbl_ver")->TextColor(), QColor(255, 0, 0));
    EXPECT_EQ(t.Text("Lbl_osh"), "1");
    // Keys append to the entry, so without clearing, the 17 would be added to the 18.
    t.Clear(4);
    t.Type(4, "17");
    t.Check(4);
    EXPECT_EQ(t.Text("Lbl_ver"), exercise::kVerdictRight);
    EXPECT_EQ(t.Label("Lbl_ver")->TextColor(), QColor(0, 128, 0));
}

TEST(Handlers, AWrongAnswerHidesTheNextGroupAndCounts) {
    TWindowFixture t(TOperation::opSubtract, 3, 4, 2, 3);
    // 24 is a common denominator of 3/4 and 2/3 but not the least one, which is 12, and it counts
    // as wrong.
    t.Type(1, "24");
    t.Check(1);
    EXPECT_EQ(t.Text("Nod_ver"), exercise::kVerdictWrong);
    EXPECT_FALSE(t.Control("GB_02")->isVisible());
    EXPECT_EQ(t.Text("Lbl_osh"), "1");
    t.Clear(1);
    t.Type(1, "12");
    t.Check(1);
    EXPECT_TRUE(t.Control("GB_02")->isVisible());
    // A right answer after a wrong one opens the next group but does not take the error back.
    EXPECT_EQ(t.Text("Lbl_osh"), "1");
}

// A key in a hidden group is not on the screen: a click where it would be reaches the board.
TEST(Handlers, KeysOfAHiddenGroupCannotBeClicked) {
    TWindowFixture t(TOperation::opAdd, 2, 3, 3, 4);
    for (const int step : {2, 3, 4}) {
        for (const QString& key : {StepControls(step).Digits[5], StepControls(step).Check}) {
            QWidget* button = t.Control(key);
            // The position comes from the geometry alone, so it can be worked out for a hidden
            // button too. childAt() passes over hidden children and must find something else
            // there.
            const QPoint where = button->mapTo(t.Form.get(), button->rect().center());
            EXPECT_NE(t.Form->childAt(where), button) << key.toStdString();
            QTest::mouseClick(t.Form.get(), Qt::LeftButton, {}, where);
        }
    }
    EXPECT_EQ(t.Text("Lbl_dm1"), "");
    EXPECT_EQ(t.Text("Lbl_ch5"), "");
    EXPECT_EQ(t.Text("Mn1_ver"), "");
}

TEST(Handlers, NextTaskResetAndClose) {
    TWindowFixture t(TOperation::opAdd, 2, 3, 3, 4);
    t.Type(1, "13");
    // Checking the same wrong entry twice counts two errors, which makes it visible below that the
    // next task keeps the count.
    t.Check(1);
    t.Check(1);
    // Queued before the click, because the click itself takes the new task from the script.
    t.Tasks.Queue(5, 6, 7, 8);
    t.Click("Btn_dal");
    EXPECT_EQ(t.Text("Lbl_zad"), "2");
    EXPECT_EQ(t.Text("Lbl_osh"), "2");
    EXPECT_EQ(t.Text("Lbl_ch1"), "5");
    EXPECT_EQ(t.Text("Lbl_zn2"), "8");
    EXPECT_EQ(t.Text("Lbl_zn3"), "");
    EXPECT_EQ(t.Text("Nod_ver"), "");

    t.Tasks.Queue(9, 10, 3, 4);
    // Unlike the next task, a reset puts the task number back to 1 and the errors to 0, and it
    // also takes a new task.
    t.Click("SpeedButton2");
    EXPECT_EQ(t.Text("Lbl_zad"), "1");
    EXPECT_EQ(t.Text("Lbl_osh"), "0");
    EXPECT_EQ(t.Text("Lbl_ch1"), "9");

    // If the window were already hidden, the check after the click would prove nothing.
    ASSERT_TRUE(t.Form->isVisible());
    t.Click("SpeedButton3");
    EXPECT_FALSE(t.Form->isVisible()) << "Закрыть closes the window";
}

// The handlers are members by their buttons' names, as a program of the form calls them: step 1's
// 1 and 2 (SpeedButton33, SpeedButton34) and its check (SpeedButton38), then "Далее", "Сброс" and
// "Закрыть".
TEST(Handlers, EachHandlerIsNamedAfterItsButton) {
    // The handlers are called directly, without mouse events, so renaming one of them or giving it
    // a required parameter stops this test from compiling.
    TWindowFixture t(TOperation::opAdd, 2, 3, 3, 4);
    t.Form->SpeedButton33Click();
    t.Form->SpeedButton34Click();
    EXPECT_EQ(t.Text("Lbl_zn3"), "12");
    t.Form->SpeedButton38Click();
    EXPECT_EQ(t.Text("Nod_ver"), exercise::kVerdictRight);
    t.Tasks.Queue(5, 6, 7, 8);
    t.Form->Btn_dalClick();
    EXPECT_EQ(t.Text("Lbl_zad"), "2");
    t.Tasks.Queue(9, 10, 3, 4);
    t.Form->SpeedButton2Click();
    EXPECT_EQ(t.Text("Lbl_zad"), "1");
    t.Form->SpeedButton3Click();
    EXPECT_FALSE(t.Form->isVisible());
}

// A step checked without an entry, and the message it must give.
struct TMissing {
    int Step;
    const char* Message;
};

TEST(Handlers, AMissingEntryIsToldInAModalMessageBox) {
    const TMissing cases[] = {
        {1, exercise::kMissingCommonDenominator},
        {2, exercise::kMissingMultiplier},
        {3, exercise::kMissingMultiplier},
        {4, exercise::kMissingNumerator},
    };
    for (const auto& missing : cases) {
        SCOPED_TRACE(missing.Step);
        TWindowFixture t(TOperation::opAdd, 2, 3, 3, 4);
        OpenStep(t, missing.Step);
        // A copy of the whole state, not a reference, so the comparison at the end can notice a
        // change made by the check.
        const exercise::TExercise before = t.Form->Trainer().Exercise();
        // The box is modal and would hold up the test; CaptureBoxes records it and closes it.
        const auto boxes = CaptureBoxes([&] { t.Check(missing.Step); });
        // Guards the indexing below, and a second box would fail here too.
        ASSERT_EQ(boxes.size(), 1U);
        EXPECT_EQ(boxes[0].Text, QString::fromUtf8(missing.Message));
        EXPECT_EQ(boxes[0].Title, toolkit::TApplication::Title());
        EXPECT_EQ(boxes[0].Icon, QMessageBox::NoIcon);
        EXPECT_EQ(boxes[0].Buttons, QStringList{"OK"});
        EXPECT_TRUE(boxes[0].Modal);
        EXPECT_EQ(t.Form->Trainer().Exercise(), before);
    }
}

// The boxes take the title of the program that runs, here this test's file: window_tests, as
// sumtrainer's boxes say "sumtrainer".
TEST(Handlers, TheBoxesAreTitledWithTheProgramsFileName) {
    TWindowFixture t(TOperation::opAdd, 2, 3, 3, 4);
    const auto boxes = CaptureBoxes([&] { t.Check(1); });
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].Title.toStdString(), "window_tests");
}

TEST(Handlers, AClearedMultiplierGivesTheErrorBoxAndChangesNothing) {
    TWindowFixture t(TOperation::opAdd, 2, 3, 3, 4);
    OpenStep(t, 4);
    // Step 3 was already answered, so group 4 is open and 17 would be right. The check of step 4
    // still needs the second multiplier, and its blank entry is what raises the error box.
    t.Clear(3);
    t.Type(4, "17");
    const exercise::TExercise before = t.Form->Trainer().Exercise();
    const auto boxes = CaptureBoxes([&] { t.Check(4); });
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].Text.toStdString(), form::ErrorBoxText(exercise::EConvertError("")));
    EXPECT_EQ(boxes[0].Title, toolkit::TApplication::Title());
    // The critical icon tells this box from the plain message about a missing entry, which has
    // none.
    EXPECT_EQ(boxes[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].Buttons, QStringList{"OK"});
    EXPECT_EQ(t.Form->Trainer().Exercise(), before);
    // The failed check ends without a verdict and is not counted as an error.
    EXPECT_EQ(t.Text("Lbl_ver"), "");
    EXPECT_EQ(t.Text("Lbl_osh"), "0");
}

TEST(Handlers, ATooLongResultGivesTheErrorBoxWithTheNumber) {
    TWindowFixture t(TOperation::opAdd, 2, 3, 3, 4);
    OpenStep(t, 4);
    // Eleven digits, far above 2147483647, the largest 32-bit signed integer. The box must quote
    // the entry as typed.
    t.Type(4, "99999999999");
    const auto boxes = CaptureBoxes([&] { t.Check(4); });
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].Text.toStdString(),
              form::ErrorBoxText(exercise::EConvertError("99999999999")));
    EXPECT_EQ(t.Text("Lbl_ver"), "");
}

// A difference of two equal fractions is 0, and the result keypad takes it.
TEST(Handlers, EqualFractionsAreSolvedWithZero) {
    TWindowFixture t(TOperation::opSubtract, 2, 4, 3, 6);
    // The least common denominator of 2/4 and 3/6 is 12, with the multipliers 3 and 2, so the
    // numerator is 2 * 3 - 3 * 2 = 0.
    t.Answer({"12", "3", "2"});
    // After a leading zero the entry takes neither another zero nor the 5, so it stays "0".
    t.Type(4, "005");
    EXPECT_EQ(t.Text("Lbl_ch5"), "0");
    t.Check(4);
    EXPECT_EQ(t.Text("Lbl_ver"), exercise::kVerdictRight);
}

}  // namespace
}  // namespace window
