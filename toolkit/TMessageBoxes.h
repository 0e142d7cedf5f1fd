// The two modal boxes the program shows, both titled with the application's title: the message
// box for a missing entry (only an OK button, no icon) and the application's error box for a
// failed conversion (error icon, OK). Each returns when the pupil closes it.
#pragma once

#include <QString>

class QWidget;

namespace toolkit {

void ShowMessage(QWidget* parent, const QString& text);
void ShowErrorBox(QWidget* parent, const QString& text);

}  // namespace toolkit
