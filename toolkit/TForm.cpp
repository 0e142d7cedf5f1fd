#include "toolkit/TForm.h"

#include <xcb/xcb.h>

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
// The first exposure, move or change of the window's properties that comes with a frame centres
// the frame itself, once, so a window the user moves later stays where it is put. (A window
// manager that keeps the client area where it was when it adds the frame, as openbox does, sends
// no move.)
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

// On X11 the window manager tells the frame's size in a property of the window
// (_NET_FRAME_EXTENTS), which may come after the exposure. Qt reads a changed property only once
// it has handled the event, so the frame is looked at after that.
bool TForm::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    if (Centring_ == TCentring::ceClientArea && eventType == "xcb_generic_event_t") {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
            QMetaObject::invokeMethod(this, &TForm::CentreFrameOnceFramed, Qt::QueuedConnection);
        }
    }
    return QWidget::nativeEvent(eventType, message, result);
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        CentreFrameOnceFramed();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm::CentreFrameOnceFramed() {
    if (Centring_ == TCentring::ceClientArea && KnownFrame() != geometry()) {
        CentreFrame();
    }
}

// While the window manager takes the window in, Qt may work the frame out from windows half
// rearranged and report one smaller than the client area; such a frame is not known yet.
QRect TForm::KnownFrame() const {
    const QRect frame = frameGeometry();
    return frame.contains(geometry()) ? frame : geometry();
}

// The client area is placed, not the frame: Qt places a frame only as well as it knows its size
// at that moment, and a place given for the client area the window manager keeps as it is.
void TForm::CentreFrame() {
    const QScreen* where = screen();
    if (where == nullptr) {
        return;
    }
    const QRect frame = KnownFrame();
    const QRect client = geometry();
    Centring_ = frame == client ? TCentring::ceClientArea : TCentring::ceFrame;
    QRect centred = frame;
    centred.moveCenter(where->availableGeometry().center());
    setGeometry(client.translated(centred.topLeft() - frame.topLeft()));
}

}  // namespace toolkit
