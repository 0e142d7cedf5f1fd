// A frame with a caption on a white background, the container of the board and of each step's
// keypad. The style draws the frame: its border, its caption and, in most styles, an even shade
// inside.
#pragma once

#include <QColor>
#include <QGroupBox>
#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

#include "toolkit/TFonts.h"

namespace toolkit {

class TGroupBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit TGroupBox(QWidget* parent);
    void SetFontSpec(const TFontSpec& designed);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct TEdge {
        QRect Place;  // in the frame's own pixels
        QImage Pixels;
    };

    [[nodiscard]] QString Look() const;
    void KeepDrawing();
    void PaintKept(const QRegion& region);

    // The frame as the style drew it in one look (size, caption, font, palette, state, style and
    // scale): one colour over the inside and the pixels of the edges around it.
    QString KeptLook_;
    int PaintsInLook_ = 0;
    bool Keeping_ = false;
    QRect Inside_;
    QColor InsideColour_;
    std::vector<TEdge> Edges_;
};

}  // namespace toolkit
