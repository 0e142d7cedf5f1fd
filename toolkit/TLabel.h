// A label of the form: text in a font, left, right or centred in its width, on a transparent or an
// opaque background. A self-sizing label takes the width of its text drawn on one line (an empty
// text measures as one space); a right-aligned one keeps its right edge when it resizes, others
// keep their left edge. Switching self-sizing on resizes at once; switching it off keeps the
// width. Self-sizing changes the width only: top and height stay as designed. Setting the caption
// it already shows changes nothing. A screen reader hears the caption in the label's spoken form.
#pragma once

#include <QColor>
#include <QLabel>
#include <optional>

#include "toolkit/TFonts.h"

namespace toolkit {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TLabel(QWidget* parent);

    void SetCaption(const QString& text);
    [[nodiscard]] QString Caption() const;

    // How a screen reader speaks the caption: the form with %1 standing for the caption
    // ("ошибки: %1" speaks "ошибки: 2"), or words said instead of it ("минус" for a raised
    // underscore). An empty form speaks the caption itself; an empty caption speaks nothing.
    void SetSpokenForm(const QString& form);
    [[nodiscard]] QString SpokenCaption() const;

    void SetAutoSize(bool autoSize);
    [[nodiscard]] bool AutoSize() const { return AutoSize_; }

    void SetAlignment(TAlignment alignment);
    [[nodiscard]] TAlignment Alignment() const { return Alignment_; }

    // Transparent labels show what lies under them; an opaque one fills its box with white.
    void SetTransparent(bool transparent);
    [[nodiscard]] bool Transparent() const { return Transparent_; }

    void SetFontSpec(const TFontSpec& designed);
    // An invalid colour means the system's window-text colour.
    void SetTextColor(const QColor& color);
    [[nodiscard]] QColor TextColor() const;

    [[nodiscard]] int Left() const { return x(); }
    [[nodiscard]] int Top() const { return y(); }
    [[nodiscard]] int Width() const { return width(); }
    [[nodiscard]] int Height() const { return height(); }
    void SetLeft(int left);
    void SetWidth(int width);

    // The width that self-sizing would give the current text.
    [[nodiscard]] int TextWidth() const;

  private:
    void FitToText();

    QString SpokenForm_;
    std::optional<QColor> TextColorSet_;  // empty until the first SetTextColor
    bool AutoSize_ = false;
    bool Transparent_ = true;
    TAlignment Alignment_ = TAlignment::taLeftJustify;
};

}  // namespace toolkit
