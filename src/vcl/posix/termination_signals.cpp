#include "vcl/posix/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "vcl/platform/backend_error.h"

namespace vcl::posix {
namespace {

using platform::BackendError;

int write_end = -1;

// Only what is safe in a signal handler: one write, and errno left as the interrupted code had it.
// A full pipe already holds a wake-up, so a failed write loses nothing.
void on_termination_signal(int) {
  const int saved = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t written = write(write_end, &byte, 1);
  errno = saved;
}

[[noreturn]] void fail(const char* call) {
  throw BackendError(std::string("The signals that end the clock cannot be watched (") + call +
                     "): " + std::strerror(errno));
}

int open_watch() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
    fail("pipe2");
  write_end = ends[1];
  struct sigaction action = {};
  action.sa_handler = on_termination_signal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    if (sigaction(signal, &action, nullptr) != 0)
      fail("sigaction");
  }
  return ends[0];
}

}  // namespace

int termination_descriptor() {
  static const int read_end = open_watch();
  return read_end;
}

void take_termination_signals() {
  char bytes[64];
  while (read(termination_descriptor(), bytes, sizeof bytes) > 0) {
  }
}

}  // namespace vcl::posix
