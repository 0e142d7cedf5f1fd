#include "toolkit/TForm.h"

#include <QEvent>
#include <QScreen>
#include <QWindow>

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

// The frame is known only once the window manager has decorated the window, after it is shown.
// Until then the frame geometry is the client area's, which is centred as well as can be known.
// The first exposure or move that comes with a frame centres the frame itself, once, so a window
// the user moves later stays where it is put. (A window manager that keeps the client area where
// it was when it adds the frame, as openbox does, sends no move, only the exposure.)
void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (Centring_ == TCentring::ceNotShown) {
        CentreFrame();
        if (QWindow* window = windowHandle(); window != nullptr) {
            window->installEventFilter(this);
        }
    }
}

void TForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    CentreFrameOnceFramed();
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        CentreFrameOnceFramed();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm::CentreFrameOnceFramed() {
    if (Centring_ == TCentring::ceClientArea && frameGeometry() != geometry()) {
        CentreFrame();
    }
}

void TForm::CentreFrame() {
    const QScreen* where = screen();
    if (where == nullptr) {
        return;
    }
    QRect frame = frameGeometry();
    Centring_ = frame == geometry() ? TCentring::ceClientArea : TCentring::ceFrame;
    frame.moveCenter(where->availableGeometry().center());
    move(frame.topLeft());
}

}  // namespace toolkit
