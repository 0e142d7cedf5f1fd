/*
 * Copies the command and merged environment into null-terminated arrays, spawns the program with
 * them, and holds its pid and a pidfd. Reap and Kill share Pid_: both act only while it is
 * positive and set it to -1 after the wait, so a pid the kernel may have reused is not signalled
 * later. Reap's waitpid blocks, so callers poll the pidfd first.
 */
#include "bench/startup/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace bench {

namespace {

std::string NameOf(const std::string& variable) {
    return variable.substr(0, variable.find('='));
}

// No Wayland display, so Qt takes the probe's X server whatever the desktop around it is.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& settings) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        // An inherited variable gives way to a setting of the same name: DISPLAY=:0 is dropped
        // when the settings hold DISPLAY=:5. Two entries of one name would leave it to the child's
        // lookup which one counts.
        bool replaced = NameOf(variable) == "WAYLAND_DISPLAY";
        for (const std::string& setting : settings) {
            replaced = replaced || NameOf(setting) == NameOf(variable);
        }
        if (!replaced) {
            variables.push_back(variable);
        }
    }
    variables.insert(variables.end(), settings.begin(), settings.end());
    return variables;
}

// The pointers borrow the strings' buffers, so the vector must outlive them unchanged. The closing
// null marks the end of the array for exec.
std::vector<char*> PointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& text : strings) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

TChildProcess::TChildProcess(const std::vector<std::string>& command,
                             const std::vector<std::string>& settings, const std::string& logPath) {
    std::vector<std::string> arguments = command;
    std::vector<std::string> environment = ChildEnvironment(settings);
    std::vector<char*> argv = PointersTo(arguments);
    std::vector<char*> envp = PointersTo(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int spawned = posix_spawnp(&Pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so the message is made from that and not from
    // errno.
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + command[0] + ": " + std::strerror(spawned));
    }
    PidDescriptor_ = static_cast<int>(::syscall(SYS_pidfd_open, Pid_, 0));
    if (PidDescriptor_ < 0) {
        // Saved first, since the calls in Kill may overwrite errno. Kill is called here because no
        // destructor runs for an object whose constructor throws.
        const int error = errno;
        Kill();
        throw std::runtime_error(std::string("pidfd_open: ") + std::strerror(error));
    }
}

TChildProcess::~TChildProcess() {
    Kill();
    if (PidDescriptor_ >= 0) {
        ::close(PidDescriptor_);
    }
}

std::optional<int> TChildProcess::Reap() {
    int status = 0;
    if (Pid_ <= 0 || ::waitpid(Pid_, &status, 0) != Pid_) {
        return std::nullopt;
    }
    Pid_ = -1;
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return std::nullopt;
}

void TChildProcess::Kill() {
    if (Pid_ > 0) {
        ::kill(Pid_, SIGKILL);
        ::waitpid(Pid_, nullptr, 0);
        Pid_ = -1;
    }
}

}  // namespace bench
