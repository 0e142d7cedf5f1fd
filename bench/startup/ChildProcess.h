// One run of a program under test: started with posix_spawn in the probe's environment with the
// given variables set and WAYLAND_DISPLAY removed, its standard error appended to a log, and a
// pidfd that becomes readable when it exits, so the probe can wait for the exit and for X events
// in one poll().
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace bench {

class TChildProcess {
  public:
    // Settings are "NAME=value".
    TChildProcess(const std::vector<std::string>& command, const std::vector<std::string>& settings,
                  const std::string& logPath);
    ~TChildProcess();  // kills a child that is still running
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    // Readable once the child has exited.
    [[nodiscard]] int ExitDescriptor() const { return PidDescriptor_; }
    // Reaps the child once ExitDescriptor() is readable; its exit status, or empty when a signal
    // ended it.
    std::optional<int> Reap();
    void Kill();

  private:
    pid_t Pid_ = -1;
    int PidDescriptor_ = -1;
};

}  // namespace bench
