/*
 * Layers the form's text settings over QLabel: the setters turn toolkit values into QLabel
 * properties or palette entries, and the base class does the drawing. SetTransparent and
 * SetTextColor change different roles of one palette, so each starts from a copy of the current
 * one. The spoken caption is kept apart from the shown one, and SetCaption leaves it as it was.
 */
#include "toolkit/TLabel.h"

#include <QAccessible>
#include <QApplication>

#include "toolkit/TAccessibility.h"

namespace toolkit {

namespace {

Qt::Alignment QtAlignment(TAlignment alignment) {
    switch (alignment) {
        case TAlignment::taLeftJustify:
            return Qt::AlignLeft | Qt::AlignTop;
        case TAlignment::taRightJustify:
            return Qt::AlignRight | Qt::AlignTop;
        case TAlignment::taCenter:
            return Qt::AlignHCenter | Qt::AlignTop;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

}  // namespace

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    InstallAccessibleInterfaces();
    // Plain text keeps a caption such as "<b>" from being read as markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setMargin(0);
    setIndent(0);
    setAlignment(QtAlignment(TAlignment::taLeftJustify));
    // Geometry is the form's alone: without this, showing a label that was never resized would
    // give it QLabel's size hint.
    setAttribute(Qt::WA_Resized);
}

void TLabel::SetCaption(const QString& text) {
    setText(text);
}

void TLabel::SetSpokenCaption(const QString& spoken) {
    if (spoken == SpokenCaption_) {
        return;
    }
    SpokenCaption_ = spoken;
    // The text is stored first, because a screen reader may ask for the name as soon as the event
    // arrives.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TLabel::SetAlignment(TAlignment alignment) {
    setAlignment(QtAlignment(alignment));
}

void TLabel::SetTransparent(bool transparent) {
    Transparent_ = transparent;
    if (!transparent) {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::white);
        setPalette(colours);
    }
    setAutoFillBackground(!transparent);
}

void TLabel::SetFontSpec(const TFontSpec& designed) {
    setFont(MakeFont(designed));
}

void TLabel::SetTextColor(const QColor& color) {
    // The board sets every verdict's colour after every key; the colour it already has needs no
    // new palette.
    if (TextColorSet_ == color) {
        return;
    }
    // The optional is empty until the first call, so even an invalid colour gets past the test
    // above once.
    TextColorSet_ = color;
    QPalette colours = palette();
    if (color.isValid()) {
        colours.setColor(QPalette::WindowText, color);
    } else {
        // Copied group by group, since the system's disabled text may differ from its active text.
        const QPalette system = QApplication::palette(this);
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            colours.setBrush(group, QPalette::WindowText,
                             system.brush(group, QPalette::WindowText));
        }
    }
    setPalette(colours);
}

QColor TLabel::TextColor() const {
    return palette().color(QPalette::WindowText);
}

}  // namespace toolkit
