// A rectangle or rounded rectangle with a one-pixel outline and a fill, as the form draws its
// fraction bars and the boxes round the counters. A shape of width 0 shows nothing.
#pragma once

#include <QColor>
#include <QWidget>

namespace toolkit {

enum class TShapeType { stRectangle, stRoundRect };

class TShape : public QWidget {
    Q_OBJECT
  public:
    explicit TShape(QWidget* parent);

    void SetShape(TShapeType shape);
    [[nodiscard]] TShapeType Shape() const { return Shape_; }
    void SetPenColor(const QColor& color);
    [[nodiscard]] QColor PenColor() const { return Pen_; }
    void SetBrushColor(const QColor& color);
    [[nodiscard]] QColor BrushColor() const { return Brush_; }

    [[nodiscard]] int Left() const { return x(); }
    [[nodiscard]] int Width() const { return width(); }
    void SetLeft(int left);
    void SetWidth(int width);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TShapeType Shape_ = TShapeType::stRectangle;
    QColor Pen_ = Qt::black;
    QColor Brush_ = Qt::white;
};

}  // namespace toolkit
