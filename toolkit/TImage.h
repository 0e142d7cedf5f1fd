// The picture control and its decoder. The picture is stored as a baseline JPEG and decoded with
// libjpeg under an error manager of our own: libjpeg's default one ends the process, ours gives
// the error back, so damaged data leaves a working window without a picture.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <QWidget>

namespace toolkit {

struct TDecodedJpeg {
    QImage Image;   // null when decoding failed
    QString Error;  // libjpeg's message when it failed, empty otherwise
};

[[nodiscard]] TDecodedJpeg DecodeJpeg(QByteArrayView data);

// Shows an image at its own size from its top-left corner, under every control drawn after it.
class TImage : public QWidget {
    Q_OBJECT
  public:
    explicit TImage(QWidget* parent);
    void SetPicture(const QImage& image);  // also sizes the control to the picture
    [[nodiscard]] const QImage& Picture() const { return Picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage Picture_;
};

}  // namespace toolkit
