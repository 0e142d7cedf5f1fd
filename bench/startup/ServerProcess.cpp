/*
 * Spawns a server with the write end of a pipe at kAddressDescriptor, then holds the constructor
 * until one line has arrived, so a constructed object has a non-empty address. The destructor asks
 * the server to end with SIGTERM and blocks until it has.
 */
#include "bench/startup/ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace bench {

TServerProcess::TServerProcess(const std::vector<std::string>& command) {
    std::array<int, 2> pipe{};
    if (::pipe2(pipe.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Both pipe ends are close-on-exec, but a duplicate is not, so the server inherits just this
    // copy of the write end.
    posix_spawn_file_actions_adddup2(&actions, pipe[1], kAddressDescriptor);

    std::vector<std::string> arguments = command;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&Pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        throw std::runtime_error("cannot start " + command[0] + ": " + std::strerror(spawned));
    }

    // Blocks until the server has written its line, or has died and so closed the pipe.
    char letter = 0;
    // End of file can arrive only because the parent's own write end is closed above. "99" and a
    // newline give the address "99"; a server that exits silently leaves it empty.
    while (::read(pipe[0], &letter, 1) == 1 && letter != '\n') {
        Address_ += letter;
    }
    ::close(pipe[0]);
    if (Address_.empty()) {
        throw std::runtime_error(command[0] + " did not start");
    }
}

TServerProcess::~TServerProcess() {
    if (Pid_ > 0) {
        ::kill(Pid_, SIGTERM);
        ::waitpid(Pid_, nullptr, 0);
    }
}

}  // namespace bench
