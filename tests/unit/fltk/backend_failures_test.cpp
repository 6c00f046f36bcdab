#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/backend_failure_probe.h"
#include "support/temp_folder.h"
#include "support/turnable_zone.h"

namespace backend_failure_probe {
namespace {

// A virtual X server of the suite's own, on the display number it picks itself.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int ready[2];
    if (pipe(ready) != 0)
      return;
    server_ = fork();
    if (server_ == 0) {
      // The server goes with the suite however it ends, and keeps off the suite's output.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int nowhere = open("/dev/null", O_WRONLY);
      dup2(nowhere, STDOUT_FILENO);
      dup2(nowhere, STDERR_FILENO);
      close(ready[0]);
      const std::string fd = std::to_string(ready[1]);
      // No reset when the last client leaves: each case's program connects and leaves in turn,
      // and every one meets the same server.
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    // The number and its line end may come in two writes; the pipe stays open until both are in,
    // or the server fails writing the second.
    std::string text;
    char next = 0;
    while (read(ready[0], &next, 1) == 1 && next != '\n')
      text += next;
    close(ready[0]);
    if (!text.empty())
      name_ = ":" + text;
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;
  ~VirtualDisplay() {
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
  }
  const std::string& name() const { return name_; }

 private:
  pid_t server_ = -1;
  std::string name_;
};

// The error box is the modal window up; its message is the label that is not the button's.
void close_error_boxes(std::vector<std::string>& boxes) {
  for (Fl_Window* window = Fl::first_window(); window != nullptr;
       window = Fl::next_window(window)) {
    if (!window->modal())
      continue;
    for (int i = 0; i < window->children(); ++i) {
      const char* label = window->child(i)->label();
      if (label != nullptr && std::string(label) != "OK")
        boxes.emplace_back(label);
    }
    window->hide();
    return;
  }
}

class FltkBackendFailure : public testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    display_ = new VirtualDisplay;
    setenv("DISPLAY", display_->name().c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }

  FltkBackendFailure() { setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1); }
  ~FltkBackendFailure() override { unsetenv("XDG_RUNTIME_DIR"); }

  static VirtualDisplay* display_;
  orvelle_test::TempFolder folder_;
  orvelle_test::TurnableZone zone_;
};

VirtualDisplay* FltkBackendFailure::display_ = nullptr;

TEST_P(FltkBackendFailure, ReachesTheUserAsTheRuleSays) {
  ASSERT_FALSE(display_->name().empty()) << "Xvfb did not start";
  const Seen seen = run(GetParam(), Backend{close_error_boxes, 20, [&] { zone_.turn(); }});
  expect_outcome(GetParam(), seen);
}

INSTANTIATE_TEST_SUITE_P(Backend, FltkBackendFailure, testing::ValuesIn(cases_with_zone_changes()),
                         case_name);

}  // namespace
}  // namespace backend_failure_probe
