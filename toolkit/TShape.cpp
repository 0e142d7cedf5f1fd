#include "toolkit/TShape.h"

#include <QPainter>
#include <algorithm>

namespace toolkit {

namespace {

// Windows rounds the corners with an ellipse a quarter of the shorter side across.
constexpr qreal kCornerDiameterPerSide = 0.25;

}  // namespace

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::SetShape(TShapeType shape) {
    Shape_ = shape;
    update();
}

void TShape::SetPenColor(const QColor& color) {
    Pen_ = color;
    update();
}

void TShape::SetBrushColor(const QColor& color) {
    Brush_ = color;
    update();
}

void TShape::paintEvent(QPaintEvent* /*event*/) {
    if (width() <= 0 || height() <= 0) {
        return;
    }
    QPainter painter(this);
    switch (Shape_) {
        case TShapeType::shRectangle:
            // Filling rather than stroking keeps the outline on the outermost pixels even for a
            // bar one or two pixels high, where a stroked rectangle would have no inside.
            painter.fillRect(rect(), Pen_);
            painter.fillRect(rect().adjusted(1, 1, -1, -1), Brush_);
            break;
        case TShapeType::shRoundRect: {
            // The half-pixel inset puts the one-pixel pen on the outermost row of pixels.
            const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            const qreal radius = std::min(width(), height()) * kCornerDiameterPerSide / 2;
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Pen_, 1));
            painter.setBrush(Brush_);
            painter.drawRoundedRect(outline, radius, radius);
            break;
        }
    }
}

}  // namespace toolkit
