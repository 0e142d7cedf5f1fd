// The board model as both editions show it: the controls of the design, clicks by name, the boxes
// an operation leaves, and the places of a task laid out. Places are derived from the measure's
// widths, never from the layout code.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "TableMeasure.h"
#include "exercise/TRecordFields.h"
#include "exercise/tests/ScriptedBoard.h"
#include "form/TFormModel.h"
#include "form/TKeys.h"

namespace form {
namespace {

using exercise::TOperation;
using exercise::TStep;

// Lives as long as the program, as the models built on it require.
const testing::THalfEmMeasure kMeasure;

// A model with its first task already started. Random is declared before Model, so it exists when
// the model takes its address and is destroyed after it.
struct TModelFixture {
    TModelFixture(TOperation operation, int n1, int d1, int n2, int d2)
        : Model(operation, kMeasure, &Random) {
        // The task must be queued before Start, which draws it.
        Random.QueueTask(n1, d1, n2, d2);
        Start = Model.Start();
    }
    // Types through the digit buttons, as a pupil would, and expects that no key leaves a message
    // or an error.
    void Type(TStep step, const std::string& digits) {
        for (const char digit : digits) {
            EXPECT_EQ(Model.Click(StepGroup(step).Digits[static_cast<std::size_t>(digit - '0')]),
                      TOutcome{});
        }
    }
    [[nodiscard]] const TControlState& operator[](std::string_view name) const {
        return Model.Control(name);
    }
    [[nodiscard]] int Right(std::string_view name) const {
        return Model.Control(name).Left + Model.Control(name).Width;
    }

    exercise::testing::TScriptedRandom Random;
    TFormModel Model;
    TOutcome Start;
};

// The expected width of a number, asked of the same measure the model uses, in the family of the
// fractions.
int Width(const std::string& text, int size) {
    return kMeasure.Measure(text, {"Times New Roman", size}).Width;
}

// Creating the controls in list order works only if a parent has been seen before its children;
// the set of seen names also exposes duplicates.
TEST(FormDesign, NamesEveryControlOnceAndPutsParentsFirst) {
    for (const TOperation operation : {TOperation::opAdd, TOperation::opSubtract}) {
        std::set<std::string> seen;
        for (const TControlDesign& design : FormDesign(operation)) {
            EXPECT_TRUE(seen.insert(design.Name).second) << design.Name << " twice";
            if (design.Name == kBoardFrame) {
                EXPECT_TRUE(design.Parent.empty());
            } else {
                EXPECT_TRUE(seen.contains(design.Parent)) << design.Name << " before its parent";
            }
        }
        // The count includes the frame GroupBox1 and is the same for both operations.
        EXPECT_EQ(seen.size(), 86U);
    }
}

TEST(FormDesign, EveryTableNamesAControlOfTheRightKind) {
    const std::vector<TControlDesign> design = FormDesign(TOperation::opAdd);
    auto kindOf = [&design](std::string_view name) {
        const auto found = std::find_if(design.begin(), design.end(),
                                        [name](const TControlDesign& c) { return c.Name == name; });
        EXPECT_NE(found, design.end()) << name;
        // A missing control is reported as an image, a kind that no table asks for, so the
        // caller's comparison fails too and the end iterator is not read.
        return found == design.end() ? TControlKind::ckImage : found->Kind;
    };
    for (const TButtonDeed& button : ButtonDeeds()) {
        EXPECT_EQ(kindOf(button.Name), TControlKind::ckButton) << button.Name;
    }
    // Four steps of twelve keys and the three commands.
    EXPECT_EQ(ButtonDeeds().size(), 51U);
    for (const auto& shown : exercise::kBoardTexts) {
        EXPECT_EQ(kindOf(shown.Name), TControlKind::ckLabel) << shown.Name;
    }
    for (const auto& shown : exercise::kBoardVerdicts) {
        EXPECT_EQ(kindOf(shown.Name), TControlKind::ckLabel) << shown.Name;
    }
    for (const auto& shown : exercise::kBoardGroups) {
        EXPECT_EQ(kindOf(shown.Name), TControlKind::ckFrame) << shown.Name;
    }
}

// A form without %1 replaces the text altogether, so "_" is spoken as "минус", yet an empty label
// stays silent whatever its form.
TEST(FormDesign, ALabelSpeaksItsTextInItsSpokenFormAndNothingWhenEmpty) {
    struct TRow {
        const char* Form;
        const char* Text;
        const char* Spoken;
    };
    for (const TRow& row :
         {TRow{"", "12", "12"}, TRow{"", "", ""}, TRow{"ошибки: %1", "2", "ошибки: 2"},
          TRow{"ошибки: %1", "", ""}, TRow{"минус", "_", "минус"}, TRow{"минус", "", ""}}) {
        EXPECT_EQ(SpokenCaption({.Spoken = row.Form}, row.Text), row.Spoken)
            << row.Form << " | " << row.Text;
    }
}

// Takes away in turn a plain label, a verdict label, a step's frame, a button and a bar, so that
// the different lookups of the constructor are each put to the test.
TEST(FormModel, RefusesADesignThatLacksAControlOfItsTables) {
    for (const char* missing : {"Lbl_zn5", "Mn2_ver", "GB_03", "SpeedButton38", "Shape3"}) {
        std::vector<TControlDesign> design = FormDesign(TOperation::opAdd);
        std::erase_if(design, [missing](const TControlDesign& c) { return c.Name == missing; });
        try {
            TFormModel model(TOperation::opAdd, std::move(design), kMeasure);
            ADD_FAILURE() << "a form without " << missing << " was built";
        } catch (const std::logic_error& error) {
            // The message must name the missing control, or a damaged design would be hard to
            // trace.
            EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
        }
    }
}

// The task is 2/3 + 3/4. Its numbers and the counters are shown at once, the entry is empty, and
// only the first step's group is open.
TEST(FormModel, StartShowsTheFirstTaskInTheLabels) {
    TModelFixture t(TOperation::opAdd, 2, 3, 3, 4);
    EXPECT_EQ(t.Start, TOutcome{});
    EXPECT_EQ(t["Lbl_ch1"].Text, "2");
    EXPECT_EQ(t["Lbl_zn2"].Text, "4");
    EXPECT_EQ(t["Lbl_zad"].Text, "1");
    EXPECT_EQ(t["Lbl_osh"].Text, "0");
    EXPECT_EQ(t["Lbl_zn3"].Text, "");
    EXPECT_TRUE(t["GB_01"].Visible);
    for (const char* hidden : {"GB_02", "GB_03", "GB_04"}) EXPECT_FALSE(t[hidden].Visible);
}

TEST(FormModel, EachButtonDoesItsDeedAndOtherControlsNothing) {
    TModelFixture t(TOperation::opAdd, 2, 3, 3, 4);
    // A copy, because Controls() returns a reference that would follow later changes and make the
    // comparison meaningless.
    const std::vector<TControlState> before = t.Model.Controls();
    for (const char* other : {"Image1", "Lbl_ch1", "GB_01", "Shape4", "no such control"}) {
        EXPECT_EQ(t.Model.Click(other), TOutcome{}) << other;
    }
    EXPECT_EQ(t.Model.Controls(), before);
    // Closing only sets the flag; the board stays as it was.
    EXPECT_EQ(t.Model.Click("SpeedButton3"), TOutcome{.Close = true});
    EXPECT_EQ(t.Model.Controls(), before);

    // 12 is the common denominator of 2/3 and 3/4, so the check that follows gives the right
    // verdict and opens the second group.
    t.Type(TStep::stCommonDenominator, "12");
    EXPECT_EQ(t["Lbl_zn3"].Text, "12");
    EXPECT_EQ(t.Model.Click("SpeedButton38"), TOutcome{});
    EXPECT_EQ(t["Nod_ver"].Text, exercise::kVerdictRight);
    EXPECT_EQ(t["Nod_ver"].Color, exercise::TColor::clGreen);
    EXPECT_TRUE(t["GB_02"].Visible);
    // The clearing key empties the entry even after it was judged right.
    EXPECT_EQ(t.Model.Click("SpeedButton37"), TOutcome{});
    EXPECT_EQ(t["Lbl_zn3"].Text, "");

    // Queued before the click, since the new task is drawn during it. The task number rises to 2
    // and the second group closes again.
    t.Random.QueueTask(5, 6, 3, 4);
    EXPECT_EQ(t.Model.Click("Btn_dal"), TOutcome{});
    EXPECT_EQ(t["Lbl_ch1"].Text, "5");
    EXPECT_EQ(t["Lbl_zad"].Text, "2");
    EXPECT_FALSE(t["GB_02"].Visible);
    // The same fractions are queued again, so the task number is what tells a reset from a further
    // task: it returns to 1.
    t.Random.QueueTask(5, 6, 3, 4);
    EXPECT_EQ(t.Model.Click("SpeedButton2"), TOutcome{});
    EXPECT_EQ(t["Lbl_zad"].Text, "1");
}

TEST(FormModel, AnOperationLeavesItsMessagesAndItsErrorForTheBoxes) {
    TModelFixture t(TOperation::opAdd, 2, 3, 3, 4);
    // An empty entry leads to a message, not to an error.
    EXPECT_EQ(t.Model.CheckStep(TStep::stCommonDenominator),
              TOutcome{.Messages = {exercise::kMissingCommonDenominator}});
    // The second group is still hidden here, but CheckStep goes straight to the trainer and does
    // not ask whether the group is visible.
    EXPECT_EQ(t.Model.CheckStep(TStep::stFirstMultiplier),
              TOutcome{.Messages = {exercise::kMissingMultiplier}});
    // 17 is the right numerator, 8 + 9 over 12, but the denominator and the multipliers are still
    // empty. The check therefore ends in the error for an empty text.
    t.Type(TStep::stResultNumerator, "17");
    const std::vector<TControlState> before = t.Model.Controls();
    EXPECT_EQ(t.Model.CheckStep(TStep::stResultNumerator),
              TOutcome{.Error = ErrorBoxText(exercise::EConvertError(""))});
    // The failed check leaves the board as it was after typing, so the pupil's 17 stays.
    EXPECT_EQ(t.Model.Controls(), before);
}

// Follows 7/12 + 5/18 through all four steps and checks the places after each change. The common
// denominator is 36 and the multipliers are 3 and 2.
TEST(FormModel, LaysOutATaskWhileItIsSolved) {
    TModelFixture t(TOperation::opAdd, 7, 12, 5, 18);
    // Given fractions: each bar as wide as its wider number, the signs at their gaps.
    EXPECT_EQ(t["Shape1"].Width, Width("12", 48));
    // The numerator 7 is narrower than 12, yet its label takes the full width of the bar.
    EXPECT_EQ(t["Lbl_ch1"].Width, Width("12", 48));
    // The first fraction starts at 190, and each following place is reached by adding a width and
    // a gap.
    EXPECT_EQ(t["Lbl_pl1"].Left, 190 + Width("12", 48) + kSignGap);
    EXPECT_EQ(t["Shape2"].Left, t.Right("Lbl_pl1") + kSignGap);
    EXPECT_EQ(t["Lbl_r1"].Left, t.Right("Shape2") + kSignGap);

    t.Type(TStep::stCommonDenominator, "36");
    EXPECT_EQ(t["Lbl_ch3"].Left, 390);
    // The mark of the multiplier ends exactly where the first numerator begins.
    EXPECT_EQ(t.Right("Lbl_dm1"), 390);
    EXPECT_EQ(t["Lbl_pl2"].Left, 390 + Width("7", 48) + kSignGap);
    EXPECT_EQ(t["Lbl_ch4"].Left, t.Right("Lbl_pl2") + kSignGap);
    // The common bar runs from the left edge of the first numerator to the right edge of the
    // second, and the denominator below takes the same width.
    EXPECT_EQ(t["Shape3"].Width, t.Right("Lbl_ch4") - 390);
    EXPECT_EQ(t["Lbl_zn3"].Width, t["Shape3"].Width);

    t.Model.CheckStep(TStep::stCommonDenominator);
    // 36 / 12 = 3; for the second fraction 36 / 18 = 2.
    t.Type(TStep::stFirstMultiplier, "3");
    EXPECT_EQ(t["Lbl_dm1"].Text, "3/");
    EXPECT_EQ(t.Right("Lbl_dm1"), 390) << "the mark grows to the left";
    t.Model.CheckStep(TStep::stFirstMultiplier);
    t.Type(TStep::stSecondMultiplier, "2");
    t.Model.CheckStep(TStep::stSecondMultiplier);
    EXPECT_EQ(t["Lbl_r2"].Left, t.Right("Shape3") + kSignGap);
    const int result = t.Right("Lbl_r2") + kSignGap;
    EXPECT_EQ(t["Shape5"].Left, result);
    // No numerator has been typed yet, so the denominator 36 alone sets the width of the result's
    // bar.
    EXPECT_EQ(t["Shape5"].Width, Width("36", 48));

    // The right numerator is 21 + 10 = 31, as wide as 36 in digits. Four digits are typed instead,
    // so that the numerator becomes the wider number and the bar and the denominator must grow
    // with it, while the left edge stays.
    t.Type(TStep::stResultNumerator, "1031");
    EXPECT_EQ(t["Lbl_ch5"].Left, result);
    EXPECT_EQ(t["Shape5"].Width, Width("1031", 48));
    EXPECT_EQ(t["Lbl_zn5"].Width, Width("1031", 48));
}

}  // namespace
}  // namespace form
