#include "toolkit/TImage.h"

#include <QPaintEvent>
#include <QPainter>

namespace toolkit {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(const QImage& image) {
    Picture_ = image;
    resize(image.size());
    update();
}

void TImage::paintEvent(QPaintEvent* event) {
    if (Picture_.isNull()) {
        return;
    }
    // A repaint under the labels asks for a region of many rectangles. Clipped to the whole
    // region, Qt blends the picture line by line on a thread pool; clipped to one rectangle at a
    // time, it copies the picture's lines straight into the window.
    QPainter painter(this);
    for (const QRect& rectangle : event->region()) {
        painter.setClipRect(rectangle);
        painter.drawImage(0, 0, Picture_);
    }
}

}  // namespace toolkit
