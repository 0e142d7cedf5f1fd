// What a screen reader finds in the window: every control named, each key by its digit or by
// what it does inside its step's group, the signs in words, and the verdicts and counters with
// what they tell.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

#include "TrainerTesting.h"

namespace window {
namespace {

using exercise::TOperation;
using form::FormDesign;
using form::TControlDesign;
using form::TControlKind;
using testing::StepControls;
using testing::TStepControls;
using testing::TWindowFixture;

// Throws when there is no interface, because a gtest assertion cannot leave a function that
// returns a value. The framework reports the exception as a failure of the running test, and
// callers can use the result without a check.
QAccessibleInterface* Accessible(QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    if (!accessible) throw std::logic_error("no accessible interface");
    return accessible;
}

QString Spoken(const TWindowFixture& t, const QString& name) {
    return Accessible(t.Control(name))->text(QAccessible::Name);
}

// The result labels the trace and also serves as the key of the program's own names in the JSON
// table.
const char* ProgramOf(TOperation operation) {
    return operation == TOperation::opAdd ? "sumtrainer" : "difftrainer";
}

TEST(Accessibility, EveryControlOtherThanAnEmptyLabelHasAName) {
    for (const TOperation operation : {TOperation::opAdd, TOperation::opSubtract}) {
        SCOPED_TRACE(ProgramOf(operation));
        TWindowFixture t(operation, 3, 4, 2, 3);
        for (const TControlDesign& design : FormDesign(operation)) {
            const QString name = QString::fromStdString(design.Name);
            QWidget* control = t.Control(name);
            // A label without text has nothing to announce yet, so only empty labels are excused;
            // an empty frame, shape or button still fails.
            if (design.Kind == TControlKind::ckLabel && t.Text(name).isEmpty()) continue;
            EXPECT_FALSE(Spoken(t, name).isEmpty()) << design.Name;
            // A control that merely repeated its frame's caption would pass the check for an empty
            // name, so that case is tested apart.
            EXPECT_NE(Spoken(t, name), Accessible(control->parentWidget())->text(QAccessible::Name))
                << design.Name << " speaks the caption of its frame";
        }
    }
}

// form/tests/spoken-names.json, which the browser's tests read too: by control, what it is to be
// announced as in the program.
struct TSpokenNames {
    std::map<QString, QString> Expected;
    // Each control's group of alike controls, which may share a name; alone in none.
    std::map<QString, int> AlikeGroup;
};

// Malformed JSON raises no error here: Qt returns an empty document and both maps stay empty. The
// test of the frames and shapes then fails, as it finds none of them in the table.
TSpokenNames ReadSpokenNames(const char* program) {
    QFile file(QStringLiteral(TRAINER_SPOKEN_NAMES));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " TRAINER_SPOKEN_NAMES);
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    TSpokenNames names;
    const QJsonObject controls = table["controls"].toObject();
    for (auto entry = controls.begin(); entry != controls.end(); ++entry) {
        // An entry is either one string for both programs or an object with a string per program.
        // An object that lacks this program's key yields an empty string, which the test rejects
        // before comparing.
        names.Expected[entry.key()] =
            entry->isObject() ? entry->toObject()[program].toString() : entry->toString();
    }
    const QJsonArray alike = table["alike"].toArray();
    for (qsizetype group = 0; group < alike.size(); ++group) {
        for (const QJsonValue name : alike[group].toArray()) {
            // The position of the list serves as the group's number. A name that stood in two
            // lists would keep the later one.
            names.AlikeGroup[name.toString()] = static_cast<int>(group);
        }
    }
    return names;
}

// Both names must be in some group before the numbers are compared. Two controls that are in none
// are therefore not alike, and the end iterator is never dereferenced.
bool Alike(const TSpokenNames& names, const QString& one, const QString& other) {
    const auto first = names.AlikeGroup.find(one);
    const auto second = names.AlikeGroup.find(other);
    return first != names.AlikeGroup.end() && second != names.AlikeGroup.end() &&
           first->second == second->second;
}

TEST(Accessibility, FramesShapesAndThePictureSpeakTheirNamesEachItsOwn) {
    for (const TOperation operation : {TOperation::opAdd, TOperation::opSubtract}) {
        SCOPED_TRACE(ProgramOf(operation));
        const TSpokenNames names = ReadSpokenNames(ProgramOf(operation));
        TWindowFixture t(operation, 2, 3, 3, 4);
        for (const TControlDesign& design : FormDesign(operation)) {
            const QString name = QString::fromStdString(design.Name);
            if (design.Kind == TControlKind::ckFrame || design.Kind == TControlKind::ckShape ||
                design.Kind == TControlKind::ckImage) {
                EXPECT_TRUE(names.Expected.contains(name)) << design.Name << " is not in the table";
            }
        }
        for (const auto& [name, expected] : names.Expected) {
            // Without this stop an empty entry would match a control that announces nothing, and
            // the comparison below would pass.
            ASSERT_FALSE(expected.isEmpty()) << name.toStdString() << " has no name in the table";
            EXPECT_EQ(Spoken(t, name).toStdString(), expected.toStdString());
            // The comparison runs over the whole design, not just the table, so a label or a key
            // that sounds like a frame is caught as well.
            for (const TControlDesign& other : FormDesign(operation)) {
                const QString otherName = QString::fromStdString(other.Name);
                if (otherName != name && !Alike(names, name, otherName)) {
                    EXPECT_NE(Spoken(t, otherName).toStdString(), Spoken(t, name).toStdString())
                        << other.Name << " is announced as " << name.toStdString();
                }
            }
        }
    }
}

TEST(Accessibility, EachKeySpeaksItsDigitOrWhatItDoesInsideItsStepGroup) {
    const char* captions[] = {"НОД", "1 множитель", "2 множитель", "сложить"};
    TWindowFixture t(TOperation::opAdd, 2, 3, 3, 4);
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        const TStepControls& controls = StepControls(step);
        QAccessibleInterface* group = Accessible(t.Control(controls.Group));
        EXPECT_EQ(group->text(QAccessible::Name), captions[step - 1]);
        QStringList keys;
        // The children are read in the order in which the group lists them, so the comparison
        // below fixes the sequence as well as the names: the digits from 0 to 9, then erasing,
        // then checking.
        for (int child = 0; child < group->childCount(); ++child) {
            if (group->child(child)->role() == QAccessible::Button) {
                keys << group->child(child)->text(QAccessible::Name);
            }
        }
        EXPECT_EQ(keys, QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "стереть",
                                     "проверка"}));
        for (int digit = 0; digit <= 9; ++digit) {
            EXPECT_EQ(Spoken(t, controls.Digits[digit]), QString::number(digit));
        }
        EXPECT_EQ(Spoken(t, controls.Clear), "стереть");
        // Being inside the group tells a listener which step the verdict belongs to, so its
        // accessible parent has to be the frame itself.
        EXPECT_EQ(Accessible(t.Control(controls.Verdict))->parent()->object(),
                  t.Control(controls.Group));
    }
}

struct TSpokenLabel {
    const char* Name;
    const char* Sum;         // sumtrainer, 2/3 + 3/4
    const char* Difference;  // difftrainer, 3/4 - 2/3
};

// What each label announces before a key is pressed. The last two rows expect silence, because a
// verdict and the second sign have no text until the pupil has typed something.
const TSpokenLabel kAtStart[] = {
    {"Lbl_ch1", "2", "3"},
    {"Lbl_zn1", "3", "4"},
    {"Lbl_pl1", "плюс", "минус"},
    {"Lbl_r1", "равно", "равно"},
    {"Lbl_zad", "задания: 1", "задания: 1"},
    {"Lbl_osh", "ошибки: 0", "ошибки: 0"},
    {"Label1", "задания", "задания"},
    {"Label6", "ошибки", "ошибки"},
    {"Nod_ver", "", ""},
    {"Lbl_pl2", "", ""},
};

TEST(Accessibility, TheBoardSpeaksItsNumbersSignsInWordsAndCountersWithWhatTheyCount) {
    for (const TOperation operation : {TOperation::opAdd, TOperation::opSubtract}) {
        SCOPED_TRACE(ProgramOf(operation));
        const bool add = operation == TOperation::opAdd;
        // The fractions change places for subtraction, giving 3/4 - 2/3 = 1/12 and not a negative
        // result.
        TWindowFixture t(operation, add ? 2 : 3, add ? 3 : 4, add ? 3 : 2, add ? 4 : 3);
        for (const TSpokenLabel& label : kAtStart) {
            EXPECT_EQ(Spoken(t, label.Name), add ? label.Sum : label.Difference) << label.Name;
            EXPECT_EQ(Accessible(t.Control(label.Name))->role(), QAccessible::StaticText);
        }
        // The common denominator of thirds and quarters is 12 in either order. The second sign is
        // expected as soon as the digits are typed, before the check.
        t.Type(1, "12");
        EXPECT_EQ(Spoken(t, "Lbl_pl2"), add ? "плюс" : "минус");
        t.Check(1);
        EXPECT_EQ(Spoken(t, "Nod_ver"), "НОД: верно");
        // A wrong answer for both programs: the first multiplier is 12 / 3 = 4 for the sum and 12
        // / 4 = 3 for the difference. That makes one error, which the counter below must report.
        t.Type(2, "5");
        t.Check(2);
        EXPECT_EQ(Spoken(t, "Mn1_ver"), "1 множитель: ошибка");
        EXPECT_EQ(Spoken(t, "Lbl_osh"), "ошибки: 1");
        EXPECT_EQ(t.Text("Lbl_osh"), "1") << "the visible text stays as it was";
    }
}

}  // namespace
}  // namespace window
