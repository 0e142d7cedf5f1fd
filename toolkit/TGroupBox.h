// A frame with a caption on a white background, the container of the board and of each step's
// keypad.
#pragma once

#include <QGroupBox>

#include "toolkit/TFonts.h"

namespace toolkit {

class TGroupBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit TGroupBox(QWidget* parent);
    void SetFontSpec(const TFontSpec& spec);
};

}  // namespace toolkit
