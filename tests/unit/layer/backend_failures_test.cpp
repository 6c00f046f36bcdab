/*
 * Runs each backend failure case from the probe's table against a simulated desktop. The desktop's
 * session loop advances time in 20 ms steps until a quit is requested. The probe's record of shown
 * boxes must match the desktop's, and every box must carry the program's caption. A second group
 * drives run_program directly: an error leaving the body, whether thrown or kept by a callback,
 * must end it with status 1 and one warning carrying its message, while Halt must end it quietly
 * with its own code.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/backend_failure_probe.h"
#include "vcl/application.h"
#include "vcl/callback_guard.h"
#include "vcl/sim/desktop.h"

namespace backend_failure_probe {
namespace {

class SimBackendFailure : public testing::TestWithParam<Case> {};

TEST_P(SimBackendFailure, ReachesTheUserAsTheRuleSays) {
  vcl::sim::Desktop desktop;
  // The collector copies only the boxes that appeared since its last call, starting from the count
  // it already holds. Repeated calls therefore never copy a box twice.
  const Backend backend{[&](std::vector<std::string>& boxes) {
                          for (std::size_t i = boxes.size(); i < desktop.message_boxes().size();
                               ++i)
                            boxes.push_back(desktop.message_boxes()[i].text);
                        },
                        20};
  desktop.set_session([&] {
    while (!desktop.quit_requested())
      desktop.advance(backend.interval_ms);
  });
  const Seen seen = run(GetParam(), backend);
  expect_outcome(GetParam(), seen);
  EXPECT_EQ(desktop.message_boxes().size(), seen.boxes.size());
  for (const auto& box : desktop.message_boxes())
    EXPECT_EQ(box.caption, "Orvelle");
}

INSTANTIATE_TEST_SUITE_P(Backend, SimBackendFailure, testing::ValuesIn(kCases), case_name);

// What escapes the program's body ends it with its message; no exception reaches terminate.
TEST(RunProgram, AnEscapedErrorEndsTheProgramWithItsMessageAndStatusOne) {
  struct Escape {
    const char* name;
    std::function<void()> body;
    std::string message;
  };
  const Escape escapes[] = {
      {"standard", [] { throw std::runtime_error("the loop failed"); }, "the loop failed"},
      {"foreign", [] { throw 42; }, "an unknown error ended the program"},
      {"from a callback's failed report",
       [] {
         // The body returns normally but leaves a kept exception. run_program must still report
         // that exception and end with status 1.
         vcl::keep_for_later(std::make_exception_ptr(std::runtime_error("no box to show it in")));
       },
       "no box to show it in"},
  };
  for (const auto& escape : escapes) {
    SCOPED_TRACE(escape.name);
    vcl::sim::Desktop desktop;
    std::vector<std::string> warnings;
    // The reporter captures this iteration's vector by reference. It is cleared after the run so
    // that nothing writes into the vector once the vector is gone.
    rtl::set_warning_reporter([&](const std::string& message) { warnings.push_back(message); });
    const int exit_code = vcl::run_program(escape.body);
    rtl::set_warning_reporter({});
    EXPECT_EQ(exit_code, 1);
    EXPECT_EQ(warnings, std::vector<std::string>{escape.message});
    EXPECT_TRUE(desktop.message_boxes().empty());
  }
}

TEST(RunProgram, HaltEndsTheProgramQuietlyWithItsCode) {
  vcl::sim::Desktop desktop;
  std::vector<std::string> warnings;
  rtl::set_warning_reporter([&](const std::string& message) { warnings.push_back(message); });
  EXPECT_EQ(vcl::run_program([] { vcl::Halt(3); }), 3);
  rtl::set_warning_reporter({});
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace backend_failure_probe
