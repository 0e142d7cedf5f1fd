// A button that acts on a single click and never takes keyboard focus, so the keyboard plays no
// part in the form. It is drawn in the desktop's own style.
#pragma once

#include <QPushButton>

#include "toolkit/TFonts.h"

namespace toolkit {

class TSpeedButton : public QPushButton {
    Q_OBJECT
  public:
    explicit TSpeedButton(QWidget* parent);
    void SetFontSpec(const TFontSpec& designed);
};

}  // namespace toolkit
