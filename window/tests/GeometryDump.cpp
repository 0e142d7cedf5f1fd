// Plays the tasks of web/tests/places.json on the real window under Qt's offscreen platform and
// writes every control's box after every action, as JSON, with a picture of each window at the
// end: what the browser edition's places are compared against.
//
// usage: window_geometry_dump PLACES_JSON OUT_JSON [PICTURE_FOLDER]
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "TrainerTesting.h"
#include "toolkit/TApplication.h"
#include "window/Unit1.h"

namespace {

using window::testing::CaptureBoxes;
using window::testing::TScriptedTasks;
using window::testing::TWindowFixture;

// Every control's box within its parent, and whether it is shown.
QJsonObject Boxes(const TWindowFixture& window) {
    QJsonObject boxes;
    for (const QWidget* control : window.Form->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) {
            continue;
        }
        boxes.insert(name, QJsonObject{{"left", control->x()},
                                       {"top", control->y()},
                                       {"width", control->width()},
                                       {"height", control->height()},
                                       {"visible", control->isVisibleTo(window.Form.get())}});
    }
    return boxes;
}

// An action is a run of keys in the tests' one notation; the boxes it opens are closed.
void Act(const TWindowFixture& window, const QString& action) {
    CaptureBoxes([&] { window.Press(action.toStdString()); });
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
        for (const auto& action : scenario.value("actions").toArray()) {
            Act(window, action.toString());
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
