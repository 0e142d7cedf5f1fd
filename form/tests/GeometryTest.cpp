// The self-sizing rules of a label, step by step: each row starts a label and after every step
// says where it must stand.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "TableMeasure.h"
#include "form/TGeometry.h"

namespace form {
namespace {

const TFont kBoard{"Times New Roman", 48};

// The widths the desktop measures in Times New Roman 48: "12" 48, "=" and "+" 27, "_" 24, a space
// 12, "12/" 61; and "12/" in Times New Roman 27 is 36.
const testing::TTableMeasure kMeasure({{{"12", 48}, 48},
                                       {{"=", 48}, 27},
                                       {{"+", 48}, 27},
                                       {{"_", 48}, 24},
                                       {{" ", 48}, 12},
                                       {{"12/", 48}, 61},
                                       {{"12/", 27}, 36},
                                       {{" ", 27}, 7}});

struct TAction {
    std::string Name;
    std::function<void(TLabelGeometry&)> Apply;
    int Left;
    int Width;
};

TAction Caption(const char* text, int left, int width) {
    return {std::string("caption \"") + text + "\"",
            [text](TLabelGeometry& label) { label.SetCaption(text); }, left, width};
}
TAction AutoSize(bool on, int left, int width) {
    return {on ? "self-sizing on" : "self-sizing off",
            [on](TLabelGeometry& label) { label.SetAutoSize(on); }, left, width};
}
TAction Left(int to, int left, int width) {
    return {"left " + std::to_string(to), [to](TLabelGeometry& label) { label.SetLeft(to); }, left,
            width};
}
TAction Width(int to, int left, int width) {
    return {"width " + std::to_string(to), [to](TLabelGeometry& label) { label.SetWidth(to); },
            left, width};
}

struct TSizingCase {
    const char* Name;
    TAlignment Alignment;
    std::vector<TAction> Actions;
};

// Every label starts at left 100, top 20, 50 wide and 60 high, empty, in Times New Roman 48,
// not self-sizing; after each action it must stand at the left and width given.
const std::vector<TSizingCase> kSizingCases = {
    {"left-aligned keeps its left edge",
     TAlignment::taLeftJustify,
     {AutoSize(true, 100, 12), Caption("12", 100, 48), Caption("+", 100, 27)}},
    {"right-aligned keeps its right edge",
     TAlignment::taRightJustify,
     {AutoSize(true, 138, 12), Caption("12", 102, 48), Caption("+", 123, 27)}},
    {"centred keeps its left edge",
     TAlignment::taCenter,
     {AutoSize(true, 100, 12), Caption("=", 100, 27), Caption("12", 100, 48)}},
    {"empty text measures one space",
     TAlignment::taLeftJustify,
     {Caption("12", 100, 50), AutoSize(true, 100, 48), Caption("", 100, 12)}},
    {"fixed size ignores the text",
     TAlignment::taRightJustify,
     {Caption("12", 100, 50), Caption("_", 100, 50), Caption("12/", 100, 50)}},
    {"switching on fits at once",
     TAlignment::taRightJustify,
     {Caption("_", 100, 50), AutoSize(true, 126, 24)}},
    {"switching off keeps the width",
     TAlignment::taLeftJustify,
     {AutoSize(true, 100, 12), Caption("12", 100, 48), AutoSize(false, 100, 48),
      Caption("=", 100, 48)}},
    {"moved and resized by hand, then refitted from there",
     TAlignment::taRightJustify,
     {AutoSize(true, 138, 12), Caption("12", 102, 48), Left(200, 200, 48), Width(80, 200, 80),
      Caption("+", 253, 27)}},
};

// Names each case in the test list.
void PrintTo(const TSizingCase& row, std::ostream* out) {
    *out << row.Name;
}

class LabelSizing : public ::testing::TestWithParam<TSizingCase> {};

TEST_P(LabelSizing, FollowsTheSelfSizingRules) {
    const TSizingCase& row = GetParam();
    TControlState state{.Left = 100, .Top = 20, .Width = 50, .Height = 60};
    TLabelGeometry label(state, row.Alignment, kBoard, kMeasure);
    for (const TAction& action : row.Actions) {
        action.Apply(label);
        EXPECT_EQ(state.Left, action.Left) << row.Name << ": after " << action.Name;
        EXPECT_EQ(state.Width, action.Width) << row.Name << ": after " << action.Name;
        EXPECT_EQ(state.Top, 20) << row.Name << ": after " << action.Name;
        EXPECT_EQ(state.Height, 60) << row.Name << ": after " << action.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, LabelSizing, ::testing::ValuesIn(kSizingCases));

TEST(LabelSizing, TheSameCaptionAgainMeasuresNothing) {
    // A label refits to a new text only: a width set by the layout stays when the record shows the
    // same text again.
    TControlState state{.Left = 100, .Width = 50, .AutoSize = true};
    const testing::TTableMeasure measure({{{"7", 48}, 24}});
    TLabelGeometry label(state, TAlignment::taLeftJustify, kBoard, measure);
    label.SetCaption("7");
    label.SetWidth(80);
    label.SetCaption("7");
    EXPECT_EQ(state.Width, 80);
}

}  // namespace
}  // namespace form
