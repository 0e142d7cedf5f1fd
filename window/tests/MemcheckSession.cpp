// A whole session of one program, made to run under valgrind's memcheck: the application and the
// window as the program has them, a task worked through with every box the board can open, a
// seeded random session of clicks, each judged as in the window tests, and "Закрыть", which ends
// the message loop. The exit status is the message loop's, or 1 when a click broke a rule.
// Usage: window_session sumtrainer | difftrainer
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "RandomSession.h"
#include "exercise/tests/TrainerRules.h"
#include "toolkit/TApplication.h"

namespace {

using exercise::TOperation;
using window::testing::TClick;
using window::testing::TSessionRun;

constexpr std::uint32_t kSeed = 7;
constexpr int kRandomClicks = 300;

// The first task worked through: each step checked empty, wrong and right, the result checked
// with a cleared multiplier and with a number beyond 32 bits, then the next task and a reset.
std::vector<TClick> WorkedTask(const window::testing::TWindowFixture& window) {
    const exercise::TExercise& record = window.Form->Trainer().Exercise();
    const TOperation operation = window.Form->Trainer().Operation();
    std::string keys;
    // One key of a step in the one notation: "2:check", "2:<<<" or digits such as "2:15".
    auto press = [&keys](int step, const std::string& what) {
        keys += std::to_string(step);
        keys += ':';
        keys += what;
        keys += ' ';
    };
    for (int step = 1; step <= 4; ++step) {
        const std::string answer = exercise::testing::RightAnswer(record, step, operation);
        press(step, "check");
        if (step < 4) {
            press(step, std::to_string(std::stoi(answer) + 1));
            press(step, "check");
            press(step, "<<<");
        }
        press(step, answer);
        press(step, "check");
    }
    press(3, "<<<");
    press(4, "check");
    press(3, exercise::testing::RightAnswer(record, 3, operation));
    press(4, "<<<");
    press(4, "99999999999");
    press(4, "check");
    keys += "next reset";
    std::vector<TClick> clicks;
    for (const exercise::testing::TKey& key : exercise::testing::ParseKeys(keys)) {
        clicks.push_back({window::testing::ControlOf(key)});
    }
    return clicks;
}

// How many threads of the process still carry the name Qt gives its pool's workers.
int PoolWorkersAlive() {
    int alive = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == "Thread (pooled)") {
            ++alive;
        }
    }
    return alive;
}

// Qt's pool workers are detached threads. Their QThread objects are gone once the pool has been
// emptied, but each worker still holds its thread data until it has run its thread-local
// destructors; a process that exits before then leaves that data behind, which memcheck
// rightly calls lost. So the session waits until the kernel has seen the last worker end.
bool WaitForPoolWorkersToEnd() {
    QThreadPool::globalInstance()->waitForDone();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (PoolWorkersAlive() > 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const char* program = argc > 1 ? argv[1] : "";
    const bool sum = std::strcmp(program, "sumtrainer") == 0;
    if (!sum && std::strcmp(program, "difftrainer") != 0) {
        std::fprintf(stderr, "usage: %s sumtrainer | difftrainer\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application takes its title from the program's name, as the program's own does.
    char* programArguments[] = {argv[1], nullptr};
    int programArgumentCount = 1;
    toolkit::TApplication application(
        programArgumentCount, programArguments,
        window::ApplicationTitle(programArgumentCount, programArguments));
    auto window =
        window::testing::SeededWindow(sum ? TOperation::opAdd : TOperation::opSubtract, kSeed);

    QString failure;
    TSessionRun played;
    // The session starts once the message loop runs, as a pupil's first click would.
    QTimer start;
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, [&] {
        played = window::testing::PlayClicks(*window, WorkedTask(*window));
        failure = played.Failure;
        if (failure.isEmpty() && (played.MessageBoxes < 4 || played.ErrorBoxes < 2)) {
            failure = "the worked task did not open every box";
        }
        if (failure.isEmpty()) {
            const TSessionRun random =
                window::testing::PlayRandomSession(*window, kSeed, kRandomClicks);
            failure = random.Failure;
            played.Clicks.insert(played.Clicks.end(), random.Clicks.begin(), random.Clicks.end());
            played.MessageBoxes += random.MessageBoxes;
            played.ErrorBoxes += random.ErrorBoxes;
            played.ResultsRight += random.ResultsRight;
        }
        // A failed session stops before "Закрыть"; the window is closed for it.
        window->Form->close();
    });
    start.start(0);
    const int status = application.Run();
    // The window goes first, as the program's own goes before its application: a pool worker
    // that its last paints start is then ended below with the others.
    window.reset();
    // Qt's global thread pool, on which the raster engine blends large areas, keeps its workers
    // idle for 30 s. Ending them here and waiting until they are gone makes what memcheck sees
    // at exit independent of timing.
    if (!WaitForPoolWorkersToEnd()) {
        std::fprintf(stderr, "%s: a worker of Qt's thread pool did not end within 30 s\n", program);
        return 1;
    }
    std::printf("%s: %zu clicks, %d message boxes, %d error boxes, %d results right\n", program,
                played.Clicks.size(), played.MessageBoxes, played.ErrorBoxes, played.ResultsRight);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", program, qPrintable(failure));
        return 1;
    }
    return status;
}
