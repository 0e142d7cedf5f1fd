// The floor of start-up and memory: an empty Qt Widgets window of the trainer's client size that
// closes, as every top-level widget does, on the window manager's close request. The trainer's
// programs do all this and more, so they cannot start faster or use less memory.
#include <QApplication>
#include <QWidget>

#include "form/TFormDesign.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(form::kClientWidth, form::kClientHeight);
    window.show();
    return QApplication::exec();
}
