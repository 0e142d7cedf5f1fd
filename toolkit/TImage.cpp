#include "toolkit/TImage.h"

#include <QPainter>

namespace toolkit {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::SetPicture(const QImage& image) {
    Picture_ = image;
    resize(image.size());
    update();
}

void TImage::paintEvent(QPaintEvent* /*event*/) {
    if (!Picture_.isNull()) {
        QPainter(this).drawImage(0, 0, Picture_);
    }
}

}  // namespace toolkit
