#include "toolkit/TForm.h"

#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <cstdint>
#include <cstdlib>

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
// Until then the client area is centred, as well as can be known; the first exposure, move or
// change of the window's properties that comes with a frame centres the frame itself, once, so a
// window the user moves later stays where it is put.
void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (Centring_ == TCentring::ceNotShown) {
        CentreFrame(FrameMargins());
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

// On X11 the window manager tells the frame's size in a property of the window,
// _NET_FRAME_EXTENTS, which may come after the exposure and without a move.
bool TForm::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    if (Centring_ == TCentring::ceClientArea && eventType == "xcb_generic_event_t") {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
            CentreFrameOnceFramed();
        }
    }
    return QWidget::nativeEvent(eventType, message, result);
}

void TForm::CentreFrameOnceFramed() {
    if (Centring_ != TCentring::ceClientArea) {
        return;
    }
    if (const QMargins frame = FrameMargins(); !frame.isNull()) {
        CentreFrame(frame);
    }
}

// The client area is placed, not the frame: a place given for the client area the window
// manager keeps as it is, whatever it knows of the frame by then.
void TForm::CentreFrame(const QMargins& frame) {
    const QScreen* where = screen();
    if (where == nullptr) {
        return;
    }
    Centring_ = frame.isNull() ? TCentring::ceClientArea : TCentring::ceFrame;
    const QRect client = geometry();
    QRect centred = client.marginsAdded(frame);
    centred.moveCenter(where->availableGeometry().center());
    setGeometry(centred.marginsRemoved(frame));
}

// On X11 the frame's size is read from the window manager's own word, _NET_FRAME_EXTENTS: Qt
// keeps the size it last worked out, and while the window manager takes the window in, that may
// come from windows half rearranged. Elsewhere Qt's frame is taken when it holds the client area.
QMargins TForm::FrameMargins() const {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // The offscreen platform answers for X11 too, without a connection.
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection != nullptr && QGuiApplication::platformName() == QLatin1String("xcb") &&
        testAttribute(Qt::WA_WState_Created)) {
        static constexpr char name[] = "_NET_FRAME_EXTENTS";
        const xcb_intern_atom_cookie_t atomCookie =
            xcb_intern_atom(connection, 1, sizeof name - 1, name);
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(connection, atomCookie, nullptr);
        if (atom == nullptr) {
            return {};
        }
        const xcb_get_property_cookie_t cookie = xcb_get_property(
            connection, 0, static_cast<xcb_window_t>(winId()), atom->atom, XCB_ATOM_CARDINAL, 0, 4);
        std::free(atom);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
        QMargins margins;
        if (reply != nullptr && reply->format == 32 &&
            xcb_get_property_value_length(reply) == 4 * sizeof(std::uint32_t)) {
            // Left, right, top, bottom, in the screen's pixels.
            const auto* extents = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            const qreal ratio = devicePixelRatioF();
            margins = QMargins(qRound(extents[0] / ratio), qRound(extents[2] / ratio),
                               qRound(extents[1] / ratio), qRound(extents[3] / ratio));
        }
        std::free(reply);
        return margins;
    }
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    if (!frame.contains(client)) {
        return {};
    }
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

}  // namespace toolkit
