/*
 * Sets up a push button outside click and Tab focus and a dialog's automatic default.
 */
#include "toolkit/TSpeedButton.h"

namespace toolkit {

TSpeedButton::TSpeedButton(QWidget* parent) : QPushButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
}

void TSpeedButton::SetFontSpec(const TFontSpec& designed) {
    setFont(MakeFont(designed));
}

}  // namespace toolkit
