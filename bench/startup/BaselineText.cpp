// The floor of a window that shows text: the empty baseline window with one line of text in a
// label, in the desktop's font. Beside the empty baseline it shows what Qt's text machinery
// (fontconfig, FreeType, HarfBuzz) adds to start-up and memory before a program adds anything.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "form/TFormDesign.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(form::kClientWidth, form::kClientHeight);
    QLabel line(QStringLiteral("Сложение дробей с разными знаменателями"), &window);
    line.move(16, 16);
    window.show();
    return QApplication::exec();
}
