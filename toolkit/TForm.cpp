#include "toolkit/TForm.h"

#include <QScreen>

#include "toolkit/TAccessibility.h"

namespace toolkit {

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
    InstallAccessibleInterfaces();
}

void TForm::SetClientSize(int width, int height) {
    setFixedSize(width, height);
}

void TForm::SetCaption(const QString& caption) {
    setWindowTitle(caption);
}

void TForm::SetFontSpec(const TFontSpec& designed) {
    setFont(MakeFont(designed));
}

void TForm::SetColor(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, color);
    setPalette(colours);
    setAutoFillBackground(true);
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (Centred_) {
        return;
    }
    Centred_ = true;
    if (const QScreen* where = screen(); where != nullptr) {
        // The frame is known once the window manager has decorated the window; before that the
        // frame geometry is the client area's, which centres it as well as can be known.
        QRect frame = frameGeometry();
        frame.moveCenter(where->availableGeometry().center());
        move(frame.topLeft());
    }
}

}  // namespace toolkit
