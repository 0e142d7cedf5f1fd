/*
 * Builds small forms and controls and checks what Qt reports of them: focus, clicks, window flags,
 * size, position, resolved fonts and painted pixels. The tests of focus, flags and position show a
 * real window, while the two pixel tests grab the widget into an image through tests::Snapshot and
 * never show it. No state passes between tests. Controls live on the stack and are declared after
 * their parent, so they are destroyed first; in the reverse order the parent would delete a child
 * it does not own on the heap.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "Snapshots.h"
#include "toolkit/TForm.h"
#include "toolkit/TGroupBox.h"
#include "toolkit/TLabel.h"
#include "toolkit/TSpeedButton.h"

namespace toolkit {
namespace {

TEST(TSpeedButton, ActsOnAClickWithoutTakingFocus) {
    TForm form;
    form.SetClientSize(200, 100);
    QLineEdit typing(&form);
    typing.setGeometry(0, 0, 100, 30);
    TSpeedButton button(&form);
    button.setGeometry(0, 40, 60, 30);
    QSignalSpy clicks(&button, &QPushButton::clicked);
    form.show();
    form.activateWindow();
    // Keyboard focus belongs to the active window, so the focus checks below mean nothing until
    // the form is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    typing.setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &typing);

    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), &typing);

    // Three presses outnumber the form's two children, so a button in the tab order would be
    // reached.
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), &button) << "after tab " << press + 1;
    }
    // Space clicks a push button that has focus; the count must stay at the 1 left by the mouse.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1) << "a key reached the button";
}

TEST(TForm, HasAFixedDialogFrameAndExactlyTheCaptionGiven) {
    const QString caption = QStringLiteral("Сложение дробей [1]");
    TForm form;
    form.SetClientSize(640, 360);
    form.SetCaption(caption);
    form.show();
    // Equal minimum and maximum sizes are what stop the user from resizing the window.
    EXPECT_EQ(form.size(), QSize(640, 360));
    EXPECT_EQ(form.minimumSize(), QSize(640, 360));
    EXPECT_EQ(form.maximumSize(), QSize(640, 360));
    const Qt::WindowFlags flags = form.windowFlags();
    for (const Qt::WindowType wanted : {Qt::Window, Qt::CustomizeWindowHint, Qt::WindowTitleHint,
                                        Qt::WindowCloseButtonHint, Qt::WindowStaysOnTopHint}) {
        EXPECT_TRUE(flags.testFlag(wanted)) << "missing " << wanted;
    }
    // Qt::Tool and Qt::Dialog include the Qt::Window bit, but testFlag asks for all bits of a
    // value, so a plain window does not match them.
    for (const Qt::WindowType unwanted :
         {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint, Qt::Tool, Qt::Dialog}) {
        EXPECT_FALSE(flags.testFlag(unwanted)) << "has " << unwanted;
    }
    EXPECT_TRUE(form.isWindow());
    EXPECT_EQ(form.windowTitle(), caption);
    // The native window exists only once the form has been shown, and the next check dereferences
    // it.
    ASSERT_NE(form.windowHandle(), nullptr);
    EXPECT_EQ(form.windowHandle()->title(), caption);
}

TEST(TForm, IsCentredOnItsScreenTheFirstTimeOnly) {
    TForm form;
    form.SetClientSize(300, 200);
    // A corner position before the first show makes the centring visible.
    form.move(0, 0);
    form.show();
    const QPoint centre = form.screen()->availableGeometry().center();
    // One pixel of slack covers the rounding of a centre between two pixels.
    EXPECT_LE((form.frameGeometry().center() - centre).manhattanLength(), 1);
    form.hide();
    form.move(20, 30);
    form.show();
    EXPECT_EQ(form.pos(), QPoint(20, 30));
}

TEST(TGroupBox, IsWhiteOnAColouredParentAndPureWhiteInsideItsLine) {
    QWidget carrier;
    carrier.resize(160, 130);
    tests::FillBackground(carrier, Qt::red);
    TGroupBox box(&carrier);
    box.setTitle(QStringLiteral("НОД"));
    box.SetFontSpec({"Liberation Sans", 16});
    box.setGeometry(10, 10, 135, 110);
    const QImage image = tests::Snapshot(carrier);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
    // Above the frame line, right of the caption, only the box's own fill is drawn.
    EXPECT_EQ(image.pixelColor(10 + 130, 10 + 1), QColor(Qt::white));

    // The line: the first pixel that is not white, going in from each edge through the middle,
    // right of the caption. Within the line and its one-pixel shade every pixel is white.
    auto firstInk = [&image](QPoint at, QPoint step) {
        while (image.pixelColor(at) == QColor(Qt::white)) at += step;
        // The walk ends even if no line is drawn: outside the image pixelColor gives an invalid
        // colour, which is not white.
        return at;
    };
    const QPoint middle(10 + 100, 10 + 60);
    const int top = firstInk({middle.x(), 10}, {0, 1}).y();
    // The box is 110 high from y = 10, so its last row is 10 + 109 = 119.
    const int bottom = firstInk({middle.x(), 10 + 109}, {0, -1}).y();
    const int left = firstInk({10, middle.y()}, {1, 0}).x();
    const int right = firstInk({10 + 134, middle.y()}, {-1, 0}).x();
    const QRect inside(QPoint(left + 2, top + 2), QPoint(right - 2, bottom - 2));
    // Without these two lower bounds, an empty or tiny rectangle would pass the count below
    // without testing anything.
    ASSERT_GT(inside.width(), 120);
    ASSERT_GT(inside.height(), 80);
    int offWhite = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            offWhite += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        }
    }
    EXPECT_EQ(offWhite, 0) << "pixels not pure white inside the frame";
}

TEST(TForm, FillsItsClientAreaWithItsColour) {
    TForm form;
    form.SetClientSize(100, 80);
    form.SetColor(QColor(0xEE, 0xDD, 0x82));
    EXPECT_EQ(tests::Snapshot(form).pixelColor(50, 40), QColor(0xEE, 0xDD, 0x82));
}

TEST(FontSpec, EachControlTakesTheDesignedFont) {
    const TFontSpec designed{QStringLiteral("Liberation Serif"), 27};
    QWidget carrier;
    TForm form;
    TLabel label(&carrier);
    TSpeedButton button(&carrier);
    TGroupBox box(&carrier);
    form.SetFontSpec(designed);
    label.SetFontSpec(designed);
    button.SetFontSpec(designed);
    box.SetFontSpec(designed);
    for (const QWidget* control :
         std::initializer_list<const QWidget*>{&form, &label, &button, &box}) {
        // QFontInfo tells the font really found, where QFont would only repeat the request.
        const QFontInfo font(control->font());
        EXPECT_EQ(font.family(), QStringLiteral("Liberation Serif"))
            << control->metaObject()->className();
        EXPECT_EQ(font.pixelSize(), 27) << control->metaObject()->className();
    }
}

}  // namespace
}  // namespace toolkit
