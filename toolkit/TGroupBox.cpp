#include "toolkit/TGroupBox.h"

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>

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
    // form's frames are white inside. The line and the shade along it stay as the style draws
    // them. Within the line there is nothing but the white background Qt has already filled, so
    // a repaint under a control inside the frame, the common case, asks the style for nothing.
    if (Inside_.isNull()) {
        Inside_ = ShadedInside();
    }
    if (Inside_.contains(event->rect())) {
        return;
    }
    QGroupBox::paintEvent(event);
    QPainter(this).fillRect(Inside_, Qt::white);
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
    // The frame alone, as the style draws it on white: where its line lies depends on the style
    // and on the frame's size, so it is read from the drawing rather than assumed. The inside is
    // the run of one colour from the middle of the contents out to the shade along the line.
    QImage drawn(size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
    }
    const QRect contents = contentsRect();
    if (contents.isEmpty()) {
        return {};
    }
    const QPoint middle = contents.center();
    const QRgb inside = drawn.pixel(middle);
    auto reach = [&](QPoint step) {
        QPoint at = middle;
        while (drawn.rect().contains(at + step) && drawn.pixel(at + step) == inside) at += step;
        return at;
    };
    return {QPoint(reach({-1, 0}).x(), reach({0, -1}).y()),
            QPoint(reach({1, 0}).x(), reach({0, 1}).y())};
}

}  // namespace toolkit
