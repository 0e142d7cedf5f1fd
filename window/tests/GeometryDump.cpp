// Plays the tasks of web/tests/places.json on the real window under Qt's offscreen platform and
// writes every control's box after every key, as JSON, with a picture of each window at the
// end: what the browser edition's places are compared against.
//
// usage: window_geometry_dump PLACES_JSON OUT_JSON [PICTURE_FOLDER]
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>

#include "TrainerTesting.h"
#include "toolkit/TApplication.h"
#include "window/Unit1.h"

namespace {

using window::testing::CaptureBoxes;
using window::testing::TScriptedTasks;
using window::testing::TWindowFixture;

// What a screen reader is told a control is called.
QString SpokenName(QWidget* control) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(QAccessible::Name) : QString();
}

// Where a control draws its text, in the window's coordinates: a label's whole box, a button's
// inside its bevel, a frame's strip above its first control (its line there is lighter than ink);
// nothing for a control without text.
QRect TextArea(QWidget* control) {
    const QRect box(control->mapTo(control->window(), QPoint(0, 0)), control->size());
    if (qobject_cast<QLabel*>(control) != nullptr) {
        return box;
    }
    if (qobject_cast<QAbstractButton*>(control) != nullptr) {
        return box.adjusted(3, 3, -3, -3);
    }
    if (qobject_cast<QGroupBox*>(control) != nullptr) {
        int strip = control->height();
        for (const QWidget* child : control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            strip = std::min(strip, child->y());
        }
        return {box.topLeft(), QSize(box.width(), strip)};
    }
    return {};
}

// How much darker than the brightest pixel of its row a pixel of text is: half the way from
// white to black, so that the ink is where a glyph covers most of a pixel, and the bevel of a
// button is none.
constexpr int kInkContrast = 128;

// The ink of a control's text: the bounding box, in the window's coordinates, of the pixels of
// its text area that are darker than the brightest of their row by kInkContrast, when the
// control alone (without its children) is drawn on white; null when it draws none there.
QJsonValue Ink(QWidget* control, const QRect& area) {
    QImage drawn(control->size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    control->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QPoint origin = control->mapTo(control->window(), QPoint(0, 0));
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int background = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            background = std::max(background, qGray(drawn.pixel(x - origin.x(), y - origin.y())));
        }
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(drawn.pixel(x - origin.x(), y - origin.y())) <= background - kInkContrast) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    if (ink.isNull()) {
        return QJsonValue::Null;
    }
    return QJsonArray{ink.left(), ink.top(), ink.right() + 1, ink.bottom() + 1};
}

// Every control's box within its parent, whether it is shown, what a screen reader says of it
// and the font it is drawn in.
QJsonObject Boxes(const TWindowFixture& window) {
    QJsonObject boxes;
    for (QWidget* control : window.Form->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) {
            continue;
        }
        QJsonObject box{{"left", control->x()},
                        {"top", control->y()},
                        {"width", control->width()},
                        {"height", control->height()},
                        {"visible", control->isVisibleTo(window.Form.get())},
                        {"spoken", SpokenName(control)},
                        {"family", control->font().family()},
                        {"size", control->font().pixelSize()}};
        const QRect area = TextArea(control);
        if (!area.isEmpty() && control->isVisibleTo(window.Form.get())) {
            box.insert("area",
                       QJsonArray{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
            box.insert("ink", Ink(control, area));
        }
        boxes.insert(name, box);
    }
    return boxes;
}

// Clicks one key of the tests' key notation (S:DIGITS, S:<<<, S:check, next or reset), read by
// the core's tests' one parser; the boxes it opens are closed.
void Press(const TWindowFixture& window, const QString& token) {
    CaptureBoxes([&] { window.Press(token.toStdString()); });
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The programs' own application: their fonts and their hinting.
    toolkit::TApplication application(argc, argv, window::ApplicationTitle(argc, argv));
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_geometry_dump PLACES_JSON OUT_JSON [PICTURE_FOLDER]\n");
        return 2;
    }
    QFile places(QString::fromLocal8Bit(argv[1]));
    if (!places.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "window_geometry_dump: cannot read %s\n", argv[1]);
        return 1;
    }
    const QJsonArray scenarios =
        QJsonDocument::fromJson(places.readAll()).object().value("scenarios").toArray();
    QJsonArray played;
    int number = 0;
    for (const auto& entry : scenarios) {
        const QJsonObject scenario = entry.toObject();
        const auto operation = scenario.value("program").toString() == QLatin1String("sumtrainer")
                                   ? exercise::TOperation::opAdd
                                   : exercise::TOperation::opSubtract;
        TWindowFixture window(operation, [&](TScriptedTasks& tasks) {
            for (const auto& draw : scenario.value("draws").toArray()) {
                tasks.QueueDraws({draw.toInt()});
            }
        });
        QJsonArray snapshots{Boxes(window)};
        const QStringList keys = scenario.value("keys").toString().split(
            QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (const QString& key : keys) {
            Press(window, key);
            snapshots.append(Boxes(window));
        }
        played.append(QJsonObject{{"name", scenario.value("name")}, {"snapshots", snapshots}});
        if (argc > 3) {
            window.Form->grab().save(QDir(QString::fromLocal8Bit(argv[3]))
                                         .filePath(QString("desktop-%1.png").arg(++number)));
        }
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(QJsonDocument(QJsonObject{{"scenarios", played}}).toJson()) < 0) {
        std::fprintf(stderr, "window_geometry_dump: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
