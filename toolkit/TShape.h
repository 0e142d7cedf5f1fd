// A rectangle or rounded rectangle with a one-pixel outline and a fill, as the form draws its
// fraction bars and the boxes round the counters. A shape of width 0 shows nothing.
#pragma once

#include <QColor>
#include <QWidget>

namespace toolkit {

enum class TShapeType { shRectangle, shRoundRect };

class TShape : public QWidget {
    Q_OBJECT
  public:
    explicit TShape(QWidget* parent);

    void SetShape(TShapeType shape);
    void SetPenColor(const QColor& color);
    void SetBrushColor(const QColor& color);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TShapeType Shape_ = TShapeType::shRectangle;
    QColor Pen_ = Qt::black;
    QColor Brush_ = Qt::white;
};

}  // namespace toolkit
