/*
 * Checks where a label draws its text, what changes its size and which colours it shows. Most
 * tests put a label on a parent filled with a known colour, take a snapshot of the parent and
 * measure the ink in it. Placement is checked by ranges, since glyphs do not fill their advance
 * width, and text colour by a tolerance, since their edges are blended with the background.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "Snapshots.h"
#include "toolkit/TLabel.h"

namespace toolkit {
namespace {

using tests::FillBackground;
using tests::InkBounds;
using tests::Snapshot;
using tests::StrongestInk;

const TFontSpec kBoard{QStringLiteral("Liberation Serif"), 48};

// The geometry is taken after the font and caption are set, so any resizing they cause is already
// in it and only showing and hiding is tested.
TEST(LabelPlace, ShowingNeverResizesALabel) {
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
        // Inclusive bounds in the parent's coordinates. A label at x = 10 and 200 wide ends at
        // column 209, the furthest right its ink may reach.
        int InkLeftMin, InkLeftMax, InkRightMin, InkRightMax;
    };
    // A glyph's ink starts a few pixels after its origin; "1" in Liberation Serif 48 by about 5.
    for (const TRow& row : {
             // The text "12" is 48 wide in this font. Centred in 200 it starts at 10 + (200 - 48)
             // / 2 = 86, and with about 5 pixels before the ink it begins near 91, within 85 to
             // 100. The clipped text must be cut exactly at the label's last column, 10 + 100 - 1
             // = 109.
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
    // An invalid QColor() asks for the system colour, which also has to undo the yellow set before
    // it. The parent is red, so a transparent label shows red behind its text and an opaque one
    // hides it with white.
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
        // This point lies below the line of text, so it shows the background alone.
        EXPECT_EQ(image.pixelColor(110, 65), row.Background) << row.Name;
        // Blended edge pixels match neither colour, so the pixel furthest from the background is
        // compared.
        EXPECT_LE(tests::ColourDistance(StrongestInk(image, row.Background), row.Ink), 30)
            << row.Name;
    }
}

}  // namespace
}  // namespace toolkit
