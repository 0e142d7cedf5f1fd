// Helpers for the tests that look at what a control paints: a snapshot of a widget as an image
// and the box of pixels that differ from the background.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstdlib>

namespace toolkit::tests {

inline QImage Snapshot(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline int ColourDistance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// The smallest rectangle holding every pixel that is not the background colour.
inline QRect InkBounds(const QImage& image, const QColor& background) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (ColourDistance(image.pixelColor(x, y), background) > 0) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// The pixel that differs most from the background: the core of a glyph's stroke.
inline QColor StrongestInk(const QImage& image, const QColor& background) {
    QColor strongest = background;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (ColourDistance(pixel, background) > ColourDistance(strongest, background)) {
                strongest = pixel;
            }
        }
    }
    return strongest;
}

// A plain widget filled with one colour, to carry the controls under test.
inline void FillBackground(QWidget& widget, const QColor& colour) {
    QPalette colours = widget.palette();
    colours.setColor(QPalette::Window, colour);
    widget.setPalette(colours);
    widget.setAutoFillBackground(true);
}

}  // namespace toolkit::tests
