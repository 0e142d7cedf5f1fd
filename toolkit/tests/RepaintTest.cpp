// Repaints of parts of a window show what a whole paint of it shows: a frame that keeps what its
// style drew and a picture painted a rectangle at a time are exact wherever a control above them
// is repainted, a frame's caption line and a frame coming and going included.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <functional>

#include "toolkit/TGroupBox.h"
#include "toolkit/TImage.h"
#include "toolkit/TLabel.h"

namespace toolkit {
namespace {

QImage OnScreen(QWidget& window) {
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage PaintedWhole(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Stripes of many colours, so that a piece copied from the wrong place shows.
QImage Stripes(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int x = 0; x < size.width(); x += 6) {
        painter.fillRect(x, 0, 6, size.height(), QColor::fromHsv((x * 7) % 360, 200, 230));
    }
    return image;
}

TEST(Repaint, WhatIsRepaintedMatchesAWholePaint) {
    QWidget window;
    window.resize(330, 230);
    TGroupBox board(&window);
    board.setGeometry(5, 5, 320, 220);
    board.setTitle(QStringLiteral("Сложение дробей"));
    board.SetFontSpec({"Liberation Sans", 16});
    TImage picture(&board);
    picture.move(8, 24);
    picture.SetPicture(Stripes({250, 150}));
    TGroupBox keys(&board);
    keys.setGeometry(110, 120, 135, 90);
    keys.setTitle(QStringLiteral("НОД"));
    keys.SetFontSpec({"Liberation Sans", 16});
    TLabel number(&board);
    number.setGeometry(40, 40, 100, 55);
    number.SetFontSpec({"Liberation Serif", 48});
    // As the board fits a self-sizing number: the new text, then the width it measures.
    auto fit = [&number](const QString& text) {
        number.SetCaption(text);
        number.resize(MeasureText({"Liberation Serif", 48}, text).width(), number.height());
    };
    // On the caption's line of its frame.
    TLabel verdict(&keys);
    verdict.setGeometry(30, 0, 100, 22);
    verdict.SetFontSpec({"Liberation Sans", 19});
    verdict.SetAlignment(TAlignment::taRightJustify);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const std::function<void()> steps[] = {
        [&] { fit(QStringLiteral("12")); },
        [&] { verdict.SetCaption(QStringLiteral("верно")); },
        [&] { fit(QStringLiteral("345")); },
        [&] { verdict.SetCaption(QStringLiteral("ошибка")); },
        [&] { keys.hide(); },
        [&] { keys.show(); },
        [&] { keys.setTitle(QStringLiteral("2 множитель")); },
        [&] { verdict.SetCaption(QStringLiteral("верно")); },
        [&] { fit(QStringLiteral("6")); },
        [&] { board.setTitle(QStringLiteral("Вычитание дробей")); },
        [&] { fit(QStringLiteral("78")); },
    };
    int step = 0;
    for (const auto& change : steps) {
        change();
        // A control shown posts its repaint while the events of the change are delivered.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(OnScreen(window) == PaintedWhole(window)) << "after step " << step;
        ++step;
    }
}

}  // namespace
}  // namespace toolkit
