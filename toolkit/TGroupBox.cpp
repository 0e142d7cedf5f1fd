#include "toolkit/TGroupBox.h"

namespace toolkit {

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
}

void TGroupBox::SetFontSpec(const TFontSpec& spec) {
    setFont(MakeFont(spec));
}

}  // namespace toolkit
