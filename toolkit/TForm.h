// A top-level window with a fixed dialog border: a client area of the size given, no resizing,
// no minimise or maximise box, a close box, a task-bar entry, always on top of other windows,
// and centred on its screen when first shown: the whole window, title bar and borders included,
// once the window manager has framed it, and the client area where nothing frames it. Its caption
// is exactly the text given: nothing of the application's name is added to it.
#pragma once

#include <QMargins>
#include <QWidget>

#include "toolkit/TFonts.h"

namespace toolkit {

class TForm : public QWidget {
    Q_OBJECT
  public:
    explicit TForm(QWidget* parent = nullptr);

    void SetClientSize(int width, int height);
    void SetCaption(const QString& caption);
    void SetFontSpec(const TFontSpec& designed);
    void SetColor(const QColor& color);

  protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    enum class TCentring { ceNotShown, ceClientArea, ceFrame };
    void CentreFrame(const QMargins& frame);
    void CentreFrameOnceFramed();
    // The window manager's frame around the client area; none while it is not known.
    [[nodiscard]] QMargins FrameMargins() const;

    TCentring Centring_ = TCentring::ceNotShown;
};

}  // namespace toolkit
