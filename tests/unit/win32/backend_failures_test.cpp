#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/backend_failure_probe.h"
#include "vcl/win32/system_headers.h"

namespace backend_failure_probe {
namespace {

constexpr int kMessageBoxTextId = 0xFFFF;

// The error box is the system's message box, a dialog of this thread: its text is read and it is
// answered with OK, as the user would.
void close_error_boxes(std::vector<std::string>& boxes) {
  struct Search {
    ::HWND box = nullptr;
  } search;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](::HWND window, LPARAM data) -> BOOL {
        char class_name[16] = {};
        ::GetClassNameA(window, class_name, sizeof class_name);
        if (std::string(class_name) != "#32770" || !::IsWindowVisible(window))
          return TRUE;
        reinterpret_cast<Search*>(data)->box = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (search.box == nullptr)
    return;
  char text[512] = {};
  ::GetDlgItemTextA(search.box, kMessageBoxTextId, text, sizeof text);
  boxes.emplace_back(text);
  ::PostMessageA(search.box, WM_COMMAND, IDOK, 0);
}

class Win32BackendFailure : public testing::TestWithParam<Case> {};

TEST_P(Win32BackendFailure, ReachesTheUserAsTheRuleSays) {
  const Seen seen = run(GetParam(), Backend{close_error_boxes, 20});
  expect_outcome(GetParam(), seen);
}

INSTANTIATE_TEST_SUITE_P(Backend, Win32BackendFailure, testing::ValuesIn(kCases), case_name);

}  // namespace
}  // namespace backend_failure_probe
