#include "toolkit/TMessageBoxes.h"

#include <QMessageBox>

#include "toolkit/TApplication.h"

namespace toolkit {

namespace {

void ShowModalBox(QWidget* parent, const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(icon, TApplication::Title(), text, QMessageBox::Ok, parent);
    // The text is the program's own message or the pupil's entry, never markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text) {
    ShowModalBox(parent, text, QMessageBox::NoIcon);
}

void ShowErrorBox(QWidget* parent, const QString& text) {
    ShowModalBox(parent, text, QMessageBox::Critical);
}

}  // namespace toolkit
