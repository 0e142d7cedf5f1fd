#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Snapshots.h"
#include "toolkit/TLabel.h"

namespace toolkit {
namespace {

using tests::FillBackground;
using tests::InkBounds;
using tests::Snapshot;
using tests::StrongestInk;

// Widths in Times New Roman 48: "12" 48, "=" and "+" 27, "_" 24, a space 12, "12/" 61; and
// "12/" in Times New Roman 27 is 36.
const TFontSpec kBoard{QStringLiteral("Times New Roman"), 48};
const TFontSpec kEntry{QStringLiteral("Times New Roman"), 27};

struct TStep {
    std::string Action;
    std::function<void(TLabel&)> Apply;
    int Left;
    int Width;
};

TStep Caption(const char* text, int left, int width) {
    return {std::string("caption \"") + text + "\"",
            [text](TLabel& label) { label.SetCaption(QString::fromUtf8(text)); }, left, width};
}
TStep AutoSize(bool on, int left, int width) {
    return {on ? "self-sizing on" : "self-sizing off",
            [on](TLabel& label) { label.SetAutoSize(on); }, left, width};
}
TStep Font(const TFontSpec& designed, int left, int width) {
    return {"font " + std::to_string(designed.Height),
            [designed](TLabel& label) { label.SetFontSpec(designed); }, left, width};
}
TStep Left(int to, int left, int width) {
    return {"left " + std::to_string(to), [to](TLabel& label) { label.SetLeft(to); }, left, width};
}
TStep Width(int to, int left, int width) {
    return {"width " + std::to_string(to), [to](TLabel& label) { label.SetWidth(to); }, left,
            width};
}

struct TSizingCase {
    const char* Name;
    TAlignment Alignment;
    std::vector<TStep> Steps;
};

// Every label starts at left 100, top 20, 50 wide and 60 high, empty, in Times New Roman 48,
// not self-sizing; after each step it must stand at the left and width given.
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
     {Caption("12", 100, 50), Caption("_", 100, 50), Font(kEntry, 100, 50)}},
    {"switching on fits at once",
     TAlignment::taRightJustify,
     {Caption("_", 100, 50), AutoSize(true, 126, 24)}},
    {"switching off keeps the width",
     TAlignment::taLeftJustify,
     {AutoSize(true, 100, 12), Caption("12", 100, 48), AutoSize(false, 100, 48),
      Caption("=", 100, 48)}},
    {"a new font refits",
     TAlignment::taRightJustify,
     {AutoSize(true, 138, 12), Caption("12/", 89, 61), Font(kEntry, 114, 36)}},
    {"moved and resized by hand, then refitted from there",
     TAlignment::taRightJustify,
     {AutoSize(true, 138, 12), Caption("12", 102, 48), Left(200, 200, 48), Width(80, 200, 80),
      Caption("+", 253, 27)}},
};

// Names each case in the test list.
void PrintTo(const TSizingCase& row, std::ostream* out) {
    *out << row.Name;
}

class LabelSizing : public testing::TestWithParam<TSizingCase> {};

TEST_P(LabelSizing, FollowsTheSelfSizingRules) {
    const TSizingCase& row = GetParam();
    QWidget parent;
    TLabel label(&parent);
    label.setGeometry(100, 20, 50, 60);
    label.SetFontSpec(kBoard);
    label.SetAlignment(row.Alignment);
    for (const TStep& step : row.Steps) {
        step.Apply(label);
        EXPECT_EQ(label.Left(), step.Left) << row.Name << ": after " << step.Action;
        EXPECT_EQ(label.Width(), step.Width) << row.Name << ": after " << step.Action;
        EXPECT_EQ(label.Top(), 20) << row.Name << ": after " << step.Action;
        EXPECT_EQ(label.Height(), 60) << row.Name << ": after " << step.Action;
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, LabelSizing, testing::ValuesIn(kSizingCases));

TEST(LabelSizing, ShowingNeverResizesALabel) {
    QWidget parent;
    TLabel label(&parent);
    label.SetFontSpec(kBoard);
    label.SetCaption(QStringLiteral("12 + 12 = 24"));
    const QRect designed = label.geometry();
    parent.show();
    label.hide();
    label.show();
    EXPECT_EQ(label.geometry(), designed);
}

TEST(LabelText, IsDrawnOnOneLineAtTheTopAndPlacedByAlignment) {
    struct TRow {
        const char* Name;
        TAlignment Alignment;
        QRect Geometry;
        const char* Text;
        int InkLeftMin, InkLeftMax, InkRightMin, InkRightMax;
    };
    // A glyph's ink starts a few pixels after its origin; "1" in Times New Roman 48 by about 5.
    for (const TRow& row : {
             TRow{"left", TAlignment::taLeftJustify, {10, 10, 200, 100}, "12", 10, 20, 40, 60},
             TRow{
                 "right", TAlignment::taRightJustify, {10, 10, 200, 100}, "12", 150, 170, 200, 209},
             TRow{"centred", TAlignment::taCenter, {10, 10, 200, 100}, "12", 85, 100, 120, 135},
             TRow{"clipped, not wrapped",
                  TAlignment::taLeftJustify,
                  {10, 10, 100, 100},
                  "12 12 12",
                  10,
                  20,
                  109,
                  109},
         }) {
        QWidget parent;
        parent.resize(240, 130);
        FillBackground(parent, Qt::white);
        TLabel label(&parent);
        label.setGeometry(row.Geometry);
        label.SetFontSpec(kBoard);
        label.SetAlignment(row.Alignment);
        label.SetCaption(QString::fromUtf8(row.Text));
        const QRect ink = InkBounds(Snapshot(parent), Qt::white);
        EXPECT_GE(ink.left(), row.InkLeftMin) << row.Name;
        EXPECT_LE(ink.left(), row.InkLeftMax) << row.Name;
        EXPECT_GE(ink.right(), row.InkRightMin) << row.Name;
        EXPECT_LE(ink.right(), row.InkRightMax) << row.Name;
        // One line of 48-pixel text from the top: digits stand within its first 48 pixels, and
        // nothing reaches the label's lower half.
        EXPECT_GE(ink.top(), 10) << row.Name;
        EXPECT_LT(ink.bottom(), 10 + 48) << row.Name;
    }
}

TEST(LabelLook, BackgroundAndTextColour) {
    const QColor windowText = QApplication::palette().color(QPalette::WindowText);
    struct TRow {
        const char* Name;
        bool Transparent;
        QColor Text;
        QColor Background;
        QColor Ink;
    };
    for (const TRow& row : {
             TRow{"transparent, system colour", true, QColor(), Qt::red, windowText},
             TRow{"opaque, system colour", false, QColor(), Qt::white, windowText},
             TRow{"transparent, blue", true, Qt::blue, Qt::red, Qt::blue},
             TRow{"opaque, green", false, Qt::green, Qt::white, Qt::green},
         }) {
        QWidget parent;
        parent.resize(120, 70);
        FillBackground(parent, Qt::red);
        TLabel label(&parent);
        label.setGeometry(0, 0, 120, 70);
        label.SetFontSpec(kBoard);
        label.SetTextColor(Qt::yellow);  // a colour of its own first, which the row replaces
        label.SetTextColor(row.Text);
        label.SetTransparent(row.Transparent);
        label.SetCaption(QStringLiteral("12"));
        const QImage image = Snapshot(parent);
        EXPECT_EQ(label.Transparent(), row.Transparent) << row.Name;
        EXPECT_EQ(label.TextColor(), row.Ink) << row.Name;
        EXPECT_EQ(image.pixelColor(110, 65), row.Background) << row.Name;
        EXPECT_LE(tests::ColourDistance(StrongestInk(image, row.Background), row.Ink), 30)
            << row.Name;
    }
}

}  // namespace
}  // namespace toolkit
