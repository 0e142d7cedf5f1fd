#include "toolkit/TGroupBox.h"

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace toolkit {

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
}

void TGroupBox::SetFontSpec(const TFontSpec& designed) {
    setFont(MakeFont(designed));
}

void TGroupBox::paintEvent(QPaintEvent* event) {
    // Qt's own desktop style shades the inside of its frame a little grey (252, 252, 252); the
    // form's frames are white inside. So the style draws the frame, as QGroupBox has it draw,
    // only outside that inside, where its line, the shade along it and the caption are; within
    // it there is nothing but the white background Qt has already filled. A repaint under a
    // control inside the frame, the common case, so asks the style for nothing.
    if (Inside_.isNull()) {
        Inside_ = ShadedInside();
    }
    const QRegion edges = event->region().subtracted(Inside_);
    if (edges.isEmpty()) {
        return;
    }
    QStylePainter painter(this);
    painter.setClipRegion(edges);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
    // Qt 6.8's style sets a clip of its own around the caption, which replaces the one above; so
    // what it shaded inside is made white again.
    painter.setClipRegion(event->region());
    painter.fillRect(Inside_, Qt::white);
}

void TGroupBox::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    Inside_ = QRect();
}

void TGroupBox::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange) {
        Inside_ = QRect();
    }
}

QRect TGroupBox::ShadedInside() const {
    // Where the style's line lies depends on the style and on the frame's size, so it is read
    // from the style's own drawing rather than assumed: the frame is drawn on white through one
    // row and one column across the middle of its contents, and the inside is the run of one
    // colour from the middle out to the shade along the line.
    const QRect contents = contentsRect();
    if (contents.isEmpty()) {
        return {};
    }
    const QPoint middle = contents.center();
    // The frame as the style draws it for a group box, without the caption.
    QStyleOptionGroupBox box;
    initStyleOption(&box);
    QStyleOptionFrame frame;
    frame.QStyleOption::operator=(box);
    frame.features = box.features;
    frame.lineWidth = box.lineWidth;
    frame.midLineWidth = box.midLineWidth;
    frame.rect = style()->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxFrame, this);
    auto drawnThrough = [&](const QRect& strip) {
        QImage drawn(strip.size(), QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        painter.translate(-strip.topLeft());
        style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
        return drawn;
    };
    const QImage row = drawnThrough({0, middle.y(), width(), 1});
    const QImage column = drawnThrough({middle.x(), 0, 1, height()});
    const QRgb inside = row.pixel(middle.x(), 0);
    int left = middle.x();
    int right = middle.x();
    int top = middle.y();
    int bottom = middle.y();
    while (left > 0 && row.pixel(left - 1, 0) == inside) --left;
    while (right < width() - 1 && row.pixel(right + 1, 0) == inside) ++right;
    while (top > 0 && column.pixel(0, top - 1) == inside) --top;
    while (bottom < height() - 1 && column.pixel(0, bottom + 1) == inside) ++bottom;
    return {QPoint(left, top), QPoint(right, bottom)};
}

}  // namespace toolkit
