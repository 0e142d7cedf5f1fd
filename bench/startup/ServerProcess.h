// A server the start-up probe runs for the programs it starts: Xvfb for their display and
// dbus-daemon for their session bus, as a desktop has both. Each is told to write its address to
// descriptor 3 once it accepts connections (Xvfb -displayfd 3, dbus-daemon --print-address=3),
// so the probe waits on a pipe, never on a guess. Stopped when the object goes.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

class TServerProcess {
  public:
    // The descriptor the command must write its address to.
    static constexpr int kAddressDescriptor = 3;

    explicit TServerProcess(const std::vector<std::string>& command);
    ~TServerProcess();
    TServerProcess(const TServerProcess&) = delete;
    TServerProcess& operator=(const TServerProcess&) = delete;

    // The first line the server wrote: a display number, a bus address.
    [[nodiscard]] const std::string& Address() const { return Address_; }

  private:
    pid_t Pid_ = -1;
    std::string Address_;
};

}  // namespace bench
