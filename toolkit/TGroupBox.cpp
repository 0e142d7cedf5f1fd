#include "toolkit/TGroupBox.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <cmath>

namespace toolkit {

namespace {

// The largest rectangle of one colour round the centre of an RGB32 image, grown line by line while
// every pixel of the next line has that colour.
QRect EvenInside(const QImage& image) {
    const QRgb colour = image.pixel(image.width() / 2, image.height() / 2);
    QRect inside(image.width() / 2, image.height() / 2, 1, 1);
    auto even = [&](const QRect& line) {
        if (!image.rect().contains(line)) {
            return false;
        }
        for (int y = line.top(); y <= line.bottom(); ++y) {
            // Format_RGB32: one QRgb a pixel.
            const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = line.left(); x <= line.right(); ++x) {
                if (pixels[x] != colour) {
                    return false;
                }
            }
        }
        return true;
    };
    for (bool grown = true; grown;) {
        grown = false;
        if (even(QRect(inside.left(), inside.top() - 1, inside.width(), 1))) {
            inside.setTop(inside.top() - 1);
            grown = true;
        }
        if (even(QRect(inside.left(), inside.bottom() + 1, inside.width(), 1))) {
            inside.setBottom(inside.bottom() + 1);
            grown = true;
        }
        if (even(QRect(inside.left() - 1, inside.top(), 1, inside.height()))) {
            inside.setLeft(inside.left() - 1);
            grown = true;
        }
        if (even(QRect(inside.right() + 1, inside.top(), 1, inside.height()))) {
            inside.setRight(inside.right() + 1);
            grown = true;
        }
    }
    return inside;
}

}  // namespace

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
    // Every repaint of a control inside asks the frame to paint under it, and the style lays the
    // caption's text out anew at every paint. So at its second paint in one look, when repaints
    // begin, the frame keeps what the style drew: the inside as one colour, the edges as pixels;
    // later paints fill and copy them. A style that shades the inside unevenly is always asked.
    const QString look = Look();
    if (look != KeptLook_) {
        KeptLook_ = look;
        PaintsInLook_ = 0;
        Keeping_ = false;
        Edges_.clear();
    }
    if (++PaintsInLook_ == 2) {
        KeepDrawing();
    }
    if (Keeping_) {
        PaintKept(event->region());
    } else {
        QGroupBox::paintEvent(event);
    }
}

QString TGroupBox::Look() const {
    return QStringList{QString::number(width()),
                       QString::number(height()),
                       title(),
                       font().key(),
                       QString::number(palette().cacheKey()),
                       QString::number(isEnabled()),
                       QString::number(isActiveWindow()),
                       QString::number(reinterpret_cast<quintptr>(style())),
                       QString::number(devicePixelRatioF())}
        .join(QLatin1Char('|'));
}

void TGroupBox::KeepDrawing() {
    const qreal ratio = devicePixelRatioF();
    // Between whole device pixels a kept copy could not be placed exactly.
    if (ratio != std::floor(ratio) || width() < 3 || height() < 3) {
        return;
    }
    const int scale = static_cast<int>(ratio);
    // Drawn as QGroupBox paints it on the screen, over the background Qt fills first.
    QImage drawn(size() * scale, QImage::Format_RGB32);
    drawn.setDevicePixelRatio(ratio);
    {
        // A painter on an image starts from defaults; on the frame it starts from the frame's
        // font, colours and direction.
        QStylePainter painter(&drawn, this);
        painter.setFont(font());
        painter.setPen(QPen(palette().brush(foregroundRole()), 1));
        painter.setBackground(palette().brush(backgroundRole()));
        painter.setLayoutDirection(layoutDirection());
        painter.fillRect(rect(), palette().brush(backgroundRole()));
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_GroupBox, option);
    }

    const QRect evenPixels = EvenInside(drawn);
    // The inside in the frame's own pixels, only where it covers whole device pixels.
    const QRect inside(
        QPoint((evenPixels.left() + scale - 1) / scale, (evenPixels.top() + scale - 1) / scale),
        QPoint((evenPixels.right() + 1) / scale - 1, (evenPixels.bottom() + 1) / scale - 1));
    if (inside.width() < 1 || inside.height() < 1) {
        return;
    }
    Inside_ = inside;
    InsideColour_ = QColor::fromRgb(drawn.pixel(evenPixels.center()));
    const QRect whole = rect();
    for (const QRect& edge :
         {QRect(QPoint(0, 0), QPoint(whole.right(), inside.top() - 1)),
          QRect(QPoint(0, inside.bottom() + 1), whole.bottomRight()),
          QRect(QPoint(0, inside.top()), QPoint(inside.left() - 1, inside.bottom())),
          QRect(QPoint(inside.right() + 1, inside.top()),
                QPoint(whole.right(), inside.bottom()))}) {
        if (edge.isValid()) {
            QImage pixels = drawn.copy(QRect(edge.topLeft() * scale, edge.size() * scale));
            pixels.setDevicePixelRatio(ratio);
            Edges_.push_back({edge, pixels});
        }
    }
    Keeping_ = true;
}

void TGroupBox::PaintKept(const QRegion& region) {
    // One clip rectangle at a time, so that Qt copies lines rather than blending them.
    QPainter painter(this);
    for (const QRect& rectangle : region) {
        painter.setClipRect(rectangle);
        if (rectangle.intersects(Inside_)) {
            painter.fillRect(rectangle & Inside_, InsideColour_);
        }
        for (const TEdge& edge : Edges_) {
            if (rectangle.intersects(edge.Place)) {
                painter.drawImage(edge.Place.topLeft(), edge.Pixels);
            }
        }
    }
}

}  // namespace toolkit
