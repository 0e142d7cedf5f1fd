// Plays the tasks of web/tests/places.json on the real window under Qt's offscreen platform and
// writes every control's box after every key, as JSON, with a picture of each window at the
// end: what the browser edition's places are compared against.
//
// usage: window_geometry_dump PLACES_JSON OUT_JSON [PICTURE_FOLDER]
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "TrainerTesting.h"
#include "form/TKeys.h"
#include "toolkit/TApplication.h"

namespace {

using window::testing::CaptureBoxes;
using window::testing::TScriptedTasks;
using window::testing::TWindowFixture;

// What a screen reader is told a control is called.
QString SpokenName(QWidget* control) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    return face ? face->text(QAccessible::Name) : QString();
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
        boxes.insert(name, QJsonObject{{"left", control->x()},
                                       {"top", control->y()},
                                       {"width", control->width()},
                                       {"height", control->height()},
                                       {"visible", control->isVisibleTo(window.Form.get())},
                                       {"spoken", SpokenName(control)},
                                       {"family", control->font().family()},
                                       {"size", control->font().pixelSize()}});
    }
    return boxes;
}

// Clicks one key of the tests' key notation: S:DIGITS, S:<<<, S:check (S the step, 1 to 4),
// next, reset or close. A token that is no key stops the dump with its name.
void Press(const TWindowFixture& window, const QString& token) {
    static const QRegularExpression kStepKey(
        QStringLiteral("^([1-4]):(?:([0-9]+)|(<<<)|(check))$"));
    const QRegularExpressionMatch key = kStepKey.match(token);
    CaptureBoxes([&] {
        if (key.hasMatch()) {
            const int step = key.captured(1).toInt();
            if (key.hasCaptured(2)) {
                window.Type(step, key.captured(2));
            } else if (key.hasCaptured(3)) {
                window.Clear(step);
            } else {
                window.Check(step);
            }
            return;
        }
        const std::pair<const char*, form::TDeed> commands[] = {{"next", form::TDeed::dNextTask},
                                                                {"reset", form::TDeed::dReset},
                                                                {"close", form::TDeed::dClose}};
        for (const auto& [word, deed] : commands) {
            if (token == QLatin1String(word)) {
                for (const form::TButtonDeed& button : form::ButtonDeeds()) {
                    if (button.Deed == deed) {
                        window.Click(QString::fromUtf8(button.Name.data(),
                                                       static_cast<qsizetype>(button.Name.size())));
                        return;
                    }
                }
            }
        }
        std::fprintf(stderr, "window_geometry_dump: \"%s\" is no key\n", qPrintable(token));
        std::exit(1);
    });
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The programs' own application: their fonts and their hinting.
    toolkit::TApplication application(argc, argv);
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
