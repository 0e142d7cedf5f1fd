#include "RandomSession.h"

#include <QHash>
#include <QWindow>
#include <optional>
#include <random>

#include "exercise/TRecordFields.h"
#include "exercise/TaskDrawing.h"
#include "exercise/tests/Shrinking.h"
#include "exercise/tests/TrainerRules.h"
#include "toolkit/TApplication.h"

namespace window::testing {

namespace {

using exercise::TExercise;
using exercise::TOperation;
using exercise::testing::TBox;
using exercise::testing::TBoxKind;
using exercise::testing::TKey;
using exercise::testing::TKeyKind;
using form::FormDesign;
using form::TControlDesign;
using form::TControlKind;

constexpr const char* kClose = "SpeedButton3";

// The four draws of a task, over the ranges the core draws them from.
std::vector<std::int32_t> TaskDraws(std::mt19937& draws) {
    std::vector<std::int32_t> task;
    task.reserve(exercise::kTaskDraws.size());
    for (const exercise::TDrawnRange& range : exercise::kTaskDraws) {
        task.push_back(
            std::uniform_int_distribution<std::int32_t>(0, range.Largest - range.Smallest)(draws));
    }
    return task;
}

const QHash<QString, TKey>& KeysByName() {
    static const QHash<QString, TKey> keys = [] {
        QHash<QString, TKey> byName;
        for (int step = 1; step <= 4; ++step) {
            const TStepControls& controls = StepControls(step);
            for (int digit = 0; digit <= 9; ++digit) {
                byName.insert(controls.Digits[digit], {TKeyKind::kkDigit, step, digit});
            }
            byName.insert(controls.Clear, {TKeyKind::kkClear, step, 0});
            byName.insert(controls.Check, {TKeyKind::kkCheck, step, 0});
        }
        byName.insert("Btn_dal", {TKeyKind::kkNextTask, 0, 0});
        byName.insert("SpeedButton2", {TKeyKind::kkReset, 0, 0});
        return byName;
    }();
    return keys;
}

// The key a control carries out in the core; "Закрыть" has none.
std::optional<TKey> KeyOf(const QString& name) {
    const auto found = KeysByName().constFind(name);
    return found == KeysByName().constEnd() ? std::nullopt : std::optional<TKey>(*found);
}

QString Quoted(const QString& text) {
    return "\"" + text + "\"";
}

QString Named(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// Where a control does not show what the record holds.
QStringList Mismatches(const TWindowFixture& window) {
    const TExercise& record = window.Form->Trainer().Exercise();
    QStringList found;
    for (const auto& [fieldName, field] : exercise::kBoardTexts) {
        const QString name = Named(fieldName);
        const QString held = QString::fromStdString(record.*field);
        if (window.Text(name) != held) {
            found << QString("%1 shows %2, the record holds %3")
                         .arg(name, Quoted(window.Text(name)), Quoted(held));
        }
    }
    for (const auto& [fieldName, field] : exercise::kBoardVerdicts) {
        const QString name = Named(fieldName);
        const exercise::TVerdict& verdict = record.*field;
        const QString held = QString::fromStdString(verdict.Text);
        if (window.Text(name) != held) {
            found << QString("%1 shows %2, the record holds %3")
                         .arg(name, Quoted(window.Text(name)), Quoted(held));
        } else if (!held.isEmpty()) {
            const QColor colour =
                verdict.Color == exercise::TColor::clGreen ? QColor(0, 128, 0) : QColor(255, 0, 0);
            if (window.Label(name)->TextColor() != colour) {
                found << QString("%1 is drawn in %2")
                             .arg(name, window.Label(name)->TextColor().name());
            }
        }
    }
    const QWidget* form = window.Form.get();
    if (!window.Control("GB_01")->isVisibleTo(form)) {
        found << "GB_01 is hidden";
    }
    for (const auto& [fieldName, field] : exercise::kBoardGroups) {
        const QString name = Named(fieldName);
        if (window.Control(name)->isVisibleTo(form) != record.*field) {
            found << QString("%1 is %2 against the record")
                         .arg(name, record.*field ? "hidden" : "shown");
        }
    }
    return found;
}

// What a press of a key left: the record and what the window showed right after its handler,
// and how many boxes had opened by then.
struct TPress {
    TExercise After;
    QStringList Mismatches;
    std::size_t BoxesBefore = 0;
};

// The rules one box broke, and the box as the session rules know it.
TBox Judge(const TBoxSeen& seen, QStringList& broken) {
    if (seen.Title != toolkit::TApplication::Title()) {
        broken << "a box is titled " + Quoted(seen.Title);
    }
    if (seen.Buttons != QStringList{"OK"}) {
        broken << "a box has the buttons " + seen.Buttons.join(", ");
    }
    if (!seen.Modal) {
        broken << "a box is not modal";
    }
    TBox box{TBoxKind::bkMessage, seen.Text.toStdString()};
    if (seen.Icon == QMessageBox::Critical) {
        box.Kind = TBoxKind::bkError;
    } else if (seen.Icon != QMessageBox::NoIcon) {
        broken << QString("a box has icon %1").arg(seen.Icon);
    }
    return box;
}

// What one click made: each press of a key, with what the window showed right after it, and every
// box that opened, the boxes of each press from its BoxesBefore on.
struct TClickMade {
    std::vector<TPress> Presses;
    std::vector<TBoxSeen> Boxes;
    std::size_t BoxesAtLastPress = 0;  // the boxes that opened before the last press ended
};

// Clicks once through the window system's way in, as a pointer's clicks come: Qt finds the control
// under the pointer, tells a second click in quick succession for a double click and blocks the
// window while a box is open. Each box is closed as soon as its own message loop runs, as fast as
// a hand could not.
TClickMade ClickOnce(TWindowFixture& window, const TClick& click) {
    QWidget* control = window.Control(click.Name);
    TClickMade made;
    TBoxCloser closer(0);
    // Connected after the window's own handler, so it sees what the handler left.
    QMetaObject::Connection pressed;
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        pressed = QObject::connect(button, &QAbstractButton::clicked, [&] {
            made.Presses.push_back(
                {window.Form->Trainer().Exercise(), Mismatches(window), made.BoxesAtLastPress});
            made.BoxesAtLastPress = closer.Seen.size();
        });
    }
    QWindow* screenWindow = window.Form->windowHandle();
    const QPoint where = control->mapTo(window.Form.get(), control->rect().center());
    const Qt::MouseButton mouseButton = click.Right ? Qt::RightButton : Qt::LeftButton;
    if (click.Double) {
        QTest::mouseDClick(screenWindow, mouseButton, {}, where);
    } else {
        QTest::mouseClick(screenWindow, mouseButton, {}, where);
    }
    QObject::disconnect(pressed);
    made.Boxes = std::move(closer.Seen);
    return made;
}

// The rules that the presses of one click broke, each judged from the record before it, the box
// it opened and the record after it; counts the boxes and the right results into the run.
QStringList JudgePresses(const TClickMade& made, const TClick& click, const TExercise& before,
                         TOperation operation, TSessionRun& run) {
    QStringList broken;
    const std::optional<TKey> key = KeyOf(click.Name);
    const TExercise* prior = &before;
    for (std::size_t press = 0; press < made.Presses.size(); ++press) {
        const TPress& pressed = made.Presses[press];
        const std::size_t boxesEnd = press + 1 < made.Presses.size()
                                         ? made.Presses[press + 1].BoxesBefore
                                         : made.BoxesAtLastPress;
        TBox shown;
        for (std::size_t box = pressed.BoxesBefore; box < boxesEnd; ++box) {
            shown = Judge(made.Boxes[box], broken);
            (shown.Kind == TBoxKind::bkError ? run.ErrorBoxes : run.MessageBoxes) += 1;
        }
        if (boxesEnd - pressed.BoxesBefore > 1) {
            broken << "one press opened more than one box";
        }
        if (key) {
            for (const auto& rules :
                 {exercise::testing::BrokenKeyRules(*prior, *key, shown, pressed.After, operation),
                  exercise::testing::BrokenRecordRules(pressed.After, operation)}) {
                for (const std::string& rule : rules) broken << QString::fromStdString(rule);
            }
        } else {
            if (!(pressed.After == *prior)) broken << "Закрыть changed the record";
            if (shown.Kind != TBoxKind::bkNone) broken << "Закрыть opened a box";
        }
        broken << pressed.Mismatches;
        if (pressed.After.Lbl_ver.Text != prior->Lbl_ver.Text &&
            pressed.After.Lbl_ver.Text == exercise::kVerdictRight) {
            ++run.ResultsRight;
        }
        prior = &pressed.After;
    }
    return broken;
}

// Clicks once and judges every press of a key that the click made; the broken rules.
QStringList JudgedClick(TWindowFixture& window, const TClick& click, TSessionRun& run) {
    const TExercise before = window.Form->Trainer().Exercise();
    const TClickMade made = ClickOnce(window, click);

    QStringList broken;
    const bool isButton = qobject_cast<QPushButton*>(window.Control(click.Name)) != nullptr;
    const std::size_t expectedPresses = !isButton || click.Right ? 0 : click.Double ? 2 : 1;
    if (expectedPresses == 0) {
        if (!(window.Form->Trainer().Exercise() == before)) {
            broken << "a click that is no key's changed the record";
        }
        broken << Mismatches(window);
    }
    if (made.Presses.size() != expectedPresses) {
        broken << QString("the click acted %1 times").arg(made.Presses.size());
    }
    broken << JudgePresses(made, click, before, window.Form->Trainer().Operation(), run);
    if (made.Boxes.size() != made.BoxesAtLastPress) {
        broken << "a box opened outside a key's press";
    }
    if (QApplication::activeModalWidget() != nullptr) {
        broken << "a box is still open";
    }
    const bool closes = click.Name == kClose && expectedPresses > 0;
    if (window.Form->isVisible() == closes) {
        broken << (closes ? "the window is still open" : "the window closed");
    }
    return broken;
}

// Plays one click if its key is visible; false when the session must stop.
bool Play(TWindowFixture& window, const TClick& click, TSessionRun& run) {
    if (!window.Control(click.Name)->isVisible()) {
        run.Playable = false;
        return false;
    }
    run.Clicks.push_back(click);
    for (const std::int32_t draw : click.Draws) window.Tasks.QueueDraws({draw});
    const QStringList broken = JudgedClick(window, click, run);
    if (!broken.isEmpty()) {
        run.Failure = broken.join("; ");
        return false;
    }
    return true;
}

// A click that no key answers: a shown key or command with the right button, or the left button
// on a control that is not a key, such as a number, a verdict, a frame or the picture.
TClick StrayClick(const TWindowFixture& window, std::mt19937& hand, const QString& shownKey) {
    if (std::uniform_int_distribution<int>(0, 1)(hand) == 0) {
        return {shownKey, false, true};
    }
    std::vector<QString> others;
    for (const TControlDesign& design : FormDesign(window.Form->Trainer().Operation())) {
        const QWidget* control = window.Control(design.Name);
        const QPoint centre = control->mapTo(window.Form.get(), control->rect().center());
        const QWidget* hit = window.Form->childAt(centre);
        if (design.Kind != TControlKind::ckButton && control->isVisible() &&
            !control->rect().isEmpty() && !qobject_cast<const QAbstractButton*>(hit)) {
            others.push_back(QString::fromStdString(design.Name));
        }
    }
    return {others[std::uniform_int_distribution<std::size_t>(0, others.size() - 1)(hand)]};
}

// The next few clicks of a pupil: now and then a command, often a step answered (mostly right)
// and checked, sometimes a click that no key answers, otherwise any key of a shown group, once or
// twice quickly.
std::vector<TClick> NextMove(const TWindowFixture& window, std::mt19937& hand) {
    auto chance = [&hand](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(hand) < percent;
    };
    std::vector<int> shownSteps;
    for (int step = 1; step <= 4; ++step) {
        if (window.Control(StepControls(step).Group)->isVisible()) shownSteps.push_back(step);
    }
    auto anyShownStep = [&] {
        return shownSteps[std::uniform_int_distribution<std::size_t>(0,
                                                                     shownSteps.size() - 1)(hand)];
    };

    const int roll = std::uniform_int_distribution<int>(0, 99)(hand);
    if (roll < 3) return {{"Btn_dal"}};
    if (roll < 5) return {{"SpeedButton2"}};
    if (roll < 35) {
        // Mostly the step that was opened last, so that runs get on to the result.
        const int step = chance(70) ? shownSteps.back() : anyShownStep();
        const TStepControls& keys = StepControls(step);
        std::vector<TClick> answer;
        if (chance(75)) answer.push_back({keys.Clear});
        std::string typed = exercise::testing::RightAnswer(window.Form->Trainer().Exercise(), step,
                                                           window.Form->Trainer().Operation());
        if (chance(25)) typed = std::to_string(std::stoll(typed) + 1);
        for (const char digit : typed) {
            if (digit != '-') answer.push_back({keys.Digits[digit - '0']});
        }
        answer.push_back({keys.Check});
        return answer;
    }
    const TStepControls& keys = StepControls(anyShownStep());
    std::vector<QString> shownKeys(std::begin(keys.Digits), std::end(keys.Digits));
    shownKeys.insert(shownKeys.end(), {keys.Clear, keys.Check});
    auto pick = [&hand](const std::vector<QString>& names) {
        return names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(hand)];
    };
    if (roll < 40) {
        shownKeys.insert(shownKeys.end(), {"Btn_dal", "SpeedButton2", kClose});
        return {StrayClick(window, hand, pick(shownKeys))};
    }
    return {{pick(shownKeys), chance(15)}};
}

}  // namespace

std::unique_ptr<TWindowFixture> SeededWindow(TOperation operation, std::uint32_t seed) {
    return std::make_unique<TWindowFixture>(operation, [seed](TScriptedTasks& tasks) {
        std::mt19937 draws(seed);
        for (const std::int32_t draw : TaskDraws(draws)) tasks.QueueDraws({draw});
    });
}

TSessionRun PlayRandomSession(TWindowFixture& window, std::uint32_t seed, int clicks) {
    TSessionRun run;
    // Streams of their own, so the hand does not follow the tasks nor the first task the later.
    std::mt19937 hand(seed ^ 0x9E3779B9U);
    std::mt19937 tasks(seed ^ 0x7F4A7C15U);
    while (static_cast<int>(run.Clicks.size()) < clicks) {
        for (TClick& click : NextMove(window, hand)) {
            if (static_cast<int>(run.Clicks.size()) >= clicks) break;
            const bool bringsTasks =
                !click.Right && (click.Name == "Btn_dal" || click.Name == "SpeedButton2");
            for (int press = 0; bringsTasks && press < (click.Double ? 2 : 1); ++press) {
                const std::vector<std::int32_t> task = TaskDraws(tasks);
                click.Draws.insert(click.Draws.end(), task.begin(), task.end());
            }
            if (!Play(window, click, run)) return run;
        }
    }
    Play(window, {kClose}, run);
    return run;
}

TSessionRun PlayClicks(TWindowFixture& window, const std::vector<TClick>& clicks) {
    TSessionRun run;
    for (const TClick& click : clicks) {
        if (!Play(window, click, run)) break;
    }
    return run;
}

std::vector<TClick> ShrinkFailingSession(TOperation operation, std::uint32_t seed,
                                         std::vector<TClick> clicks, const TPrepare& prepare) {
    return exercise::testing::ShrinkFailingRun(
        std::move(clicks), [&](const std::vector<TClick>& shorter) {
            const auto window = SeededWindow(operation, seed);
            if (prepare) prepare(*window);
            const TSessionRun run = PlayClicks(*window, shorter);
            return run.Playable && !run.Failure.isEmpty();
        });
}

QString DescribeClicks(const std::vector<TClick>& clicks) {
    static const QHash<QString, QString> captions = [] {
        QHash<QString, QString> byName;
        for (const TControlDesign& design : FormDesign(TOperation::opAdd)) {
            if (design.Kind != TControlKind::ckButton) continue;
            const QString name = QString::fromStdString(design.Name);
            // Keys are named with their step group; the commands stand on the board's frame.
            const QString group = design.Parent == form::kBoardFrame
                                      ? QString()
                                      : QString::fromStdString(design.Parent) + " ";
            byName.insert(
                name, QString("%1 (%2«%3»)").arg(name, group, QString::fromStdString(design.Text)));
        }
        return byName;
    }();
    QStringList described;
    for (const TClick& click : clicks) {
        described << captions.value(click.Name, click.Name) + (click.Double ? " twice" : "") +
                         (click.Right ? " with the right button" : "");
    }
    return described.join(", ");
}

}  // namespace window::testing
