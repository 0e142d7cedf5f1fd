// A label of the form: text in a font, drawn on one line from the top, left, right or centred in
// its width, on a transparent or an opaque background, at the place the form gives it. Its size
// is the form's alone (form/TGeometry.h holds the self-sizing rules). A screen reader hears the
// caption in the label's spoken form.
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

    // What a screen reader says of the label (form/TFormDesign.h says how it is made from the
    // caption); empty while the label is empty.
    void SetSpokenCaption(const QString& spoken);
    [[nodiscard]] QString SpokenCaption() const { return SpokenCaption_; }

    void SetAlignment(TAlignment alignment);

    // Transparent labels show what lies under them; an opaque one fills its box with white.
    void SetTransparent(bool transparent);
    [[nodiscard]] bool Transparent() const { return Transparent_; }

    void SetFontSpec(const TFontSpec& designed);
    // An invalid colour means the system's window-text colour.
    void SetTextColor(const QColor& color);
    [[nodiscard]] QColor TextColor() const;

  private:
    QString SpokenCaption_;
    std::optional<QColor> TextColorSet_;  // empty until the first SetTextColor
    bool Transparent_ = true;
};

}  // namespace toolkit
