#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "support/temp_folder.h"
#include "support/throw_away_user.h"

// A compositor of the suite's own: sway on a headless output, as a user of its own since sway
// will not run as root. Its socket is reached by its full path, so the tests keep a runtime folder
// of their own.
class HeadlessSway {
 public:
  HeadlessSway() : runtime_(folder_.file("runtime")) {
    if (::mkdir(runtime_.c_str(), 0700) != 0 ||
        ::chown(runtime_.c_str(), user_.uid(), user_.gid()) != 0)
      return;
    // The folder of a root-only temporary folder is open to the user only through its own.
    ::chmod(folder_.path().c_str(), 0711);
    const std::string ready = runtime_ + "/ready";
    const std::string config = runtime_ + "/config";
    std::ofstream(config) << "xwayland disable\n"
                          << "exec sh -c 'echo \"$WAYLAND_DISPLAY\" > " << ready << ".part && mv "
                          << ready << ".part " << ready << "'\n";
    ::chown(config.c_str(), user_.uid(), user_.gid());
    compositor_ = ::fork();
    if (compositor_ == 0) {
      // The compositor goes with the suite however it ends, and keeps off the suite's output.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int nowhere = ::open("/dev/null", O_WRONLY);
      ::dup2(nowhere, STDOUT_FILENO);
      ::dup2(nowhere, STDERR_FILENO);
      try {
        user_.become();
      } catch (...) {
        ::_exit(126);
      }
      ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
      ::setenv("WLR_BACKENDS", "headless", 1);
      ::setenv("WLR_RENDERER", "pixman", 1);
      ::setenv("WLR_LIBINPUT_NO_DEVICES", "1", 1);
      ::unsetenv("WAYLAND_DISPLAY");
      ::unsetenv("DISPLAY");
      ::execlp("sway", "sway", "--config", config.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Starting sway on a loaded two-core machine takes seconds; a minute is a fault.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline &&
           ::waitpid(compositor_, nullptr, WNOHANG) == 0) {
      std::string socket;
      if (std::ifstream(ready) >> socket) {
        socket_ = runtime_ + "/" + socket;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  HeadlessSway(const HeadlessSway&) = delete;
  HeadlessSway& operator=(const HeadlessSway&) = delete;
  ~HeadlessSway() {
    if (compositor_ > 0) {
      ::kill(compositor_, SIGTERM);
      ::waitpid(compositor_, nullptr, 0);
    }
  }

  // The full path of the compositor's socket, for WAYLAND_DISPLAY; empty if it did not start.
  const std::string& socket() const { return socket_; }

 private:
  orvelle_test::ThrowAwayUser user_;
  orvelle_test::TempFolder folder_;
  std::string runtime_;
  pid_t compositor_ = -1;
  std::string socket_;
};
