#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "rtl/warnings.h"
#include "vcl/application.h"
#include "vcl/forms.h"
#include "vcl/platform/backend_faults.h"
#include "vcl/timer.h"

// One table of platform failures for every backend: a small program on the layer alone meets a
// refused timer, window or lock at a given moment, and the run records what its user saw.
namespace backend_failure_probe {

using vcl::platform::BackendStep;

enum class Moment {
  kAtStart,             // before the run time makes the application
  kInAHandler,          // an event handler asks for the timer or the window
  kAtATick,             // a timer arms its next tick
  kShowingTheMainForm,  // the run time shows the main form, outside any handler
  kAtAZoneChange        // the local time zone changes, and the waits it ends are refused
};

enum class Outcome {
  kErrorBox,         // the message is in the error box and the program goes on
  kEndsWithMessage,  // the message is on standard error and the exit status is 1
  kWarningAndRuns    // a warning on standard error and the program goes on
};

struct Case {
  const char* name;
  BackendStep step;
  Moment moment;
  Outcome outcome;
};

inline const Case kCases[] = {
    {"TimerRefusedInAHandler", BackendStep::kTimer, Moment::kInAHandler, Outcome::kErrorBox},
    {"TimerRefusedAtATick", BackendStep::kTimer, Moment::kAtATick, Outcome::kErrorBox},
    {"WindowRefusedInAHandler", BackendStep::kWindow, Moment::kInAHandler, Outcome::kErrorBox},
    {"WindowRefusedForTheMainForm", BackendStep::kWindow, Moment::kShowingTheMainForm,
     Outcome::kEndsWithMessage},
    {"LockRefusedAtStart", BackendStep::kLock, Moment::kAtStart, Outcome::kWarningAndRuns},
};

// The table and its rows for a backend that watches the local time zone.
inline std::vector<Case> cases_with_zone_changes() {
  std::vector<Case> cases(std::begin(kCases), std::end(kCases));
  cases.push_back({"TimerRefusedAtAZoneChange", BackendStep::kTimer, Moment::kAtAZoneChange,
                   Outcome::kErrorBox});
  return cases;
}

inline std::string case_name(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// The word each step's messages name, whatever the backend's own wording.
inline std::string step_word(BackendStep step) {
  switch (step) {
    case BackendStep::kTimer:
      return "timer";
    case BackendStep::kWindow:
      return "window";
    case BackendStep::kLock:
      return "lock";
  }
  return {};
}

inline bool names(const std::string& message, BackendStep step) {
  std::string lower = message;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find(step_word(step)) != std::string::npos;
}

struct Seen {
  int exit_code = -1;
  std::vector<std::string> warnings;
  // Error boxes, as the backend's `close_error_boxes` read them.
  std::vector<std::string> boxes;
  // Ticks of a healthy timer while the program ran: it went on after the failure.
  int ticks = 0;
};

// How a backend takes part: `close_error_boxes` reads and closes any error box that is up (it
// runs from a timer, so inside the box's modal loop); `interval_ms` paces the program's timers;
// `change_zone` changes the local time zone as the system's settings do, for a zone change's rows.
struct Backend {
  std::function<void(std::vector<std::string>& boxes)> close_error_boxes;
  int interval_ms = 20;
  std::function<void()> change_zone;
};

// Runs the program once with the fault injected at the case's moment. A probed timer ticks
// quickly; a slower one closes error boxes and, at its third tick, ends the program. At a change
// of zone the probed timer stops first, so the fault is the slower one's, whose wait the new zone
// ends early.
inline Seen run(const Case& test_case, const Backend& backend) {
  using namespace vcl;
  Seen seen;
  platform::clear_backend_faults();
  rtl::set_warning_reporter([&](const std::string& message) { seen.warnings.push_back(message); });
  if (test_case.moment == Moment::kAtStart)
    platform::inject_backend_fault(test_case.step);
  seen.exit_code = run_program([&] {
    Application->SetTitle("Orvelle");
    TForm* form = nullptr;
    Application->CreateForm(form);
    form->SetWidth(100);
    form->SetHeight(100);
    auto* closer = form->Create<TTimer>();
    closer->SetInterval(backend.interval_ms * 15);
    int closer_ticks = 0;
    closer->OnTimer = [&](TComponent*) {
      backend.close_error_boxes(seen.boxes);
      if (++closer_ticks == 3)
        Application->Terminate();
    };
    auto* probed = form->Create<TTimer>();
    probed->SetInterval(backend.interval_ms);
    probed->OnTimer = [&](TComponent*) {
      if (++seen.ticks != 1)
        return;
      if (test_case.moment == Moment::kAtATick)
        platform::inject_backend_fault(test_case.step);
      if (test_case.moment == Moment::kAtAZoneChange) {
        probed->SetEnabled(false);
        backend.change_zone();
        platform::inject_backend_fault(test_case.step);
      }
    };
    if (test_case.moment == Moment::kInAHandler) {
      run_handler([&] {
        platform::inject_backend_fault(test_case.step);
        if (test_case.step == BackendStep::kTimer)
          form->Create<TTimer>();
        else
          form->Handle();
      });
    }
    if (test_case.moment == Moment::kShowingTheMainForm)
      platform::inject_backend_fault(test_case.step);
    Application->Run();
  });
  rtl::set_warning_reporter({});
  platform::clear_backend_faults();
  return seen;
}

// What the case's outcome means for a run.
inline void expect_outcome(const Case& test_case, const Seen& seen) {
  switch (test_case.outcome) {
    case Outcome::kErrorBox:
      EXPECT_EQ(seen.exit_code, 0);
      EXPECT_TRUE(seen.warnings.empty()) << testing::PrintToString(seen.warnings);
      ASSERT_EQ(seen.boxes.size(), 1u);
      EXPECT_TRUE(names(seen.boxes[0], test_case.step)) << seen.boxes[0];
      EXPECT_EQ(seen.boxes[0].back(), '.') << "shown as the error report shows every message";
      break;
    case Outcome::kEndsWithMessage:
      EXPECT_EQ(seen.exit_code, 1);
      EXPECT_TRUE(seen.boxes.empty());
      ASSERT_EQ(seen.warnings.size(), 1u);
      EXPECT_TRUE(names(seen.warnings[0], test_case.step)) << seen.warnings[0];
      EXPECT_EQ(seen.ticks, 0) << "the program ended before its loop ran";
      break;
    case Outcome::kWarningAndRuns:
      EXPECT_EQ(seen.exit_code, 0) << testing::PrintToString(seen.warnings);
      EXPECT_TRUE(seen.boxes.empty());
      ASSERT_EQ(seen.warnings.size(), 1u);
      EXPECT_TRUE(names(seen.warnings[0], test_case.step)) << seen.warnings[0];
      EXPECT_GT(seen.ticks, 0);
      break;
  }
}

}  // namespace backend_failure_probe
