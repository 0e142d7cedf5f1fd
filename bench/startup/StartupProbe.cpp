// The start-up probe: under its own Xvfb and session bus, without a window manager, it starts each
// program in turn, round after round, and times from the start to the window's map, to its first
// paint and, after a close request sent as soon as the window is painted, to the program's exit.
// Then it runs each program a few more times under /usr/bin/time -v for its peak resident memory.
// The first program named is the baseline that every ratio is taken against.
//
//   startup_probe [--rounds N] [--memory-rounds N] [--log FILE] [--wrapper "COMMAND ARGS"]
//                 NAME=PROGRAM...
//
// A wrapper runs each start-up round under another program, for instance
// --wrapper "valgrind --tool=callgrind" to profile what start-up spends its time on.
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/Statistics.h"
#include "bench/startup/ChildProcess.h"
#include "bench/startup/ServerProcess.h"
#include "bench/startup/WindowWatch.h"

namespace bench {

namespace {

// A program that has not exited this long after its start has hung.
constexpr std::chrono::seconds kRunLimit{30};
constexpr double kTargetRatio = 1.15;

struct TProgram {
    std::string Name;
    std::string Path;
    std::vector<double> MapMs, PaintMs, ExitMs, PeakKiB;
    std::string WindowSize;  // "895x359", as its window was mapped
};

struct TOptions {
    int Rounds = 30;
    int MemoryRounds = 5;
    std::string Log = "/dev/null";
    std::vector<std::string> Wrapper;
    std::vector<TProgram> Programs;
};

TOptions ParseOptions(int argc, char** argv) {
    TOptions options;
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        const bool hasValue = index + 1 < argc;
        if (argument == "--rounds" && hasValue) {
            options.Rounds = std::stoi(argv[++index]);
        } else if (argument == "--memory-rounds" && hasValue) {
            options.MemoryRounds = std::stoi(argv[++index]);
        } else if (argument == "--log" && hasValue) {
            options.Log = argv[++index];
        } else if (argument == "--wrapper" && hasValue) {
            std::istringstream words(argv[++index]);
            for (std::string word; words >> word;) options.Wrapper.push_back(word);
        } else if (const auto equals = argument.find('='); equals != std::string::npos) {
            TProgram program;
            program.Name = argument.substr(0, equals);
            program.Path = argument.substr(equals + 1);
            options.Programs.push_back(program);
        } else {
            throw std::invalid_argument(
                "usage: startup_probe [--rounds N] [--memory-rounds N] "
                "[--log FILE] [--wrapper COMMAND] "
                "BASELINE=PROGRAM NAME=PROGRAM...");
        }
    }
    if (options.Programs.size() < 2 || options.Rounds < 1 || options.MemoryRounds < 0) {
        throw std::invalid_argument("give a baseline and at least one program, and rounds >= 1");
    }
    return options;
}

// A private XDG_RUNTIME_DIR, as a desktop session gives each user; removed at the end.
class TRuntimeFolder {
  public:
    TRuntimeFolder() {
        if (::mkdtemp(Path_.data()) == nullptr) {
            throw std::runtime_error("cannot make a runtime folder");
        }
    }
    ~TRuntimeFolder() { std::filesystem::remove_all(Path_); }
    TRuntimeFolder(const TRuntimeFolder&) = delete;
    TRuntimeFolder& operator=(const TRuntimeFolder&) = delete;
    [[nodiscard]] const std::string& Path() const { return Path_; }

  private:
    std::string Path_ = "/tmp/startup-probe-runtime-XXXXXX";
};

double MillisecondsBetween(TClock::time_point from, TClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct TRunTimes {
    double MapMs = 0;
    double PaintMs = 0;
    double ExitMs = 0;
    std::string WindowSize;
};

// One start of a program: waits on X events and on the program's exit in one poll().
TRunTimes RunOnce(TWindowWatch& watch, const std::vector<std::string>& command,
                  const std::vector<std::string>& settings, const std::string& log) {
    watch.ExpectNewWindow();
    const TClock::time_point start = TClock::now();
    TChildProcess child(command, settings, log);
    bool closeSent = false;
    for (;;) {
        watch.ReadEvents();
        if (watch.PaintedAt() && !closeSent) {
            watch.SendCloseRequest();
            closeSent = true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(start + kRunLimit -
                                                                                TClock::now());
        if (left.count() <= 0) {
            throw std::runtime_error(command.back() + " did not " +
                                     (closeSent ? "exit after the close request" : "paint"));
        }
        std::array<pollfd, 2> waits = {
            {{watch.EventDescriptor(), POLLIN, 0}, {child.ExitDescriptor(), POLLIN, 0}}};
        if (::poll(waits.data(), waits.size(), static_cast<int>(left.count())) < 0) {
            throw std::runtime_error("poll failed");
        }
        if ((waits[1].revents & POLLIN) != 0) {
            const TClock::time_point exited = TClock::now();
            watch.ReadEvents();
            const std::optional<int> status = child.Reap();
            if (!watch.PaintedAt() || !closeSent) {
                throw std::runtime_error(command.back() + " exited before its window was painted");
            }
            if (status != 0) {
                throw std::runtime_error(command.back() + " did not exit with status 0");
            }
            return {MillisecondsBetween(start, *watch.MappedAt()),
                    MillisecondsBetween(start, *watch.PaintedAt()),
                    MillisecondsBetween(start, exited),
                    std::to_string(watch.Width()) + "x" + std::to_string(watch.Height())};
        }
    }
}

// "Maximum resident set size (kbytes): 61234" in /usr/bin/time -v's report.
double PeakKiBFromReport(const std::string& path) {
    std::ifstream report(path);
    const std::string key = "Maximum resident set size (kbytes):";
    for (std::string line; std::getline(report, line);) {
        if (const auto at = line.find(key); at != std::string::npos) {
            return std::stod(line.substr(at + key.size()));
        }
    }
    throw std::runtime_error("no peak memory in " + path);
}

void PrintRow(const std::string& what, const std::vector<double>& values,
              const std::vector<double>& baseline, bool isBaseline) {
    const TSummary summary = Summarise(values);
    std::printf("  %-22s %9.1f %9.1f %9.1f", what.c_str(), summary.Median, summary.Min,
                summary.Max);
    if (isBaseline) {
        std::printf("\n");
    } else {
        const double ratio = MedianRatio(values, baseline);
        std::printf("   %5.2f %s\n", ratio, ratio <= kTargetRatio ? "" : "over");
    }
}

void PrintReport(const TOptions& options) {
    const TProgram& baseline = options.Programs.front();
    std::printf(
        "start-up under Xvfb and a session bus, no window manager: %d rounds, %u cores, "
        "window %s\n",
        options.Rounds, std::thread::hardware_concurrency(), baseline.WindowSize.c_str());
    std::printf("  %-22s %9s %9s %9s   %s\n", "ms from start to", "median", "min", "max",
                "ratio to baseline (median of rounds; target 1.15)");
    for (const TProgram& program : options.Programs) {
        const bool isBaseline = &program == &baseline;
        std::printf("%s\n", program.Name.c_str());
        PrintRow("window mapped", program.MapMs, baseline.MapMs, isBaseline);
        PrintRow("first paint", program.PaintMs, baseline.PaintMs, isBaseline);
        PrintRow("exit after close", program.ExitMs, baseline.ExitMs, isBaseline);
    }
    if (options.MemoryRounds == 0) {
        return;
    }
    std::printf("\npeak resident memory (/usr/bin/time -v): %d rounds\n", options.MemoryRounds);
    std::printf("  %-22s %9s %9s %9s   %s\n", "MiB", "median", "min", "max",
                "ratio to baseline (median of rounds; target 1.15)");
    for (const TProgram& program : options.Programs) {
        std::vector<double> mebibytes;
        std::vector<double> baselineMebibytes;
        for (const double kib : program.PeakKiB) mebibytes.push_back(kib / 1024);
        for (const double kib : baseline.PeakKiB) baselineMebibytes.push_back(kib / 1024);
        PrintRow(program.Name, mebibytes, baselineMebibytes, &program == &baseline);
    }
}

int Probe(int argc, char** argv) {
    TOptions options = ParseOptions(argc, argv);
    const std::string descriptor = std::to_string(TServerProcess::kAddressDescriptor);
    const TServerProcess xvfb(
        {"Xvfb", "-displayfd", descriptor, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    const std::string display = ":" + xvfb.Address();
    // Without a session bus, libdbus would start dbus-launch at every start of a program, which
    // no desktop does.
    const TServerProcess bus(
        {"dbus-daemon", "--session", "--nofork", "--print-address=" + descriptor});
    TRuntimeFolder runtime;
    const std::vector<std::string> settings = {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb",
                                               "DBUS_SESSION_BUS_ADDRESS=" + bus.Address(),
                                               "XDG_RUNTIME_DIR=" + runtime.Path()};
    TWindowWatch watch(display);
    const std::size_t count = options.Programs.size();

    // A first round that is not counted: it starts the bus's services and fills the caches.
    for (const TProgram& program : options.Programs) {
        RunOnce(watch, {program.Path}, settings, options.Log);
    }

    // Each round starts with the next program, so no program always follows the same one.
    for (int round = 0; round < options.Rounds; ++round) {
        for (std::size_t turn = 0; turn < count; ++turn) {
            TProgram& program = options.Programs[(static_cast<std::size_t>(round) + turn) % count];
            std::vector<std::string> command = options.Wrapper;
            command.push_back(program.Path);
            const TRunTimes times = RunOnce(watch, command, settings, options.Log);
            program.MapMs.push_back(times.MapMs);
            program.PaintMs.push_back(times.PaintMs);
            program.ExitMs.push_back(times.ExitMs);
            program.WindowSize = times.WindowSize;
        }
    }
    // The baseline is built with the trainer's client size, so a window of another size means
    // the probe timed something else.
    for (const TProgram& program : options.Programs) {
        if (program.WindowSize != options.Programs.front().WindowSize) {
            throw std::runtime_error(program.Name + " showed a window of " + program.WindowSize +
                                     ", the baseline one of " +
                                     options.Programs.front().WindowSize);
        }
    }

    char reportPath[] = "/tmp/startup-probe-XXXXXX";
    const int report = ::mkstemp(reportPath);
    if (report < 0) {
        throw std::runtime_error("cannot make a temporary file");
    }
    ::close(report);
    for (int round = 0; round < options.MemoryRounds; ++round) {
        for (TProgram& program : options.Programs) {
            RunOnce(watch, {"/usr/bin/time", "-v", "-o", reportPath, program.Path}, settings,
                    options.Log);
            program.PeakKiB.push_back(PeakKiBFromReport(reportPath));
        }
    }
    ::unlink(reportPath);

    PrintReport(options);
    return 0;
}

}  // namespace

}  // namespace bench

int main(int argc, char** argv) {
    try {
        return bench::Probe(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_probe: %s\n", error.what());
        return 1;
    }
}
