// A frame with a caption on a white background, the container of the board and of each step's
// keypad. The style draws the frame's line and caption; inside the line the frame is white.
#pragma once

#include <QGroupBox>
#include <QRect>

#include "toolkit/TFonts.h"

namespace toolkit {

class TGroupBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit TGroupBox(QWidget* parent);
    void SetFontSpec(const TFontSpec& designed);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Where the style shades the inside of its frame; empty until measured at the frame's size.
    [[nodiscard]] QRect ShadedInside() const;

    QRect Inside_;
};

}  // namespace toolkit
