#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "rtl/warnings.h"
#include "vcl/win32/system_headers.h"

namespace {

// Any program may create an object of the lock's name first; one that is no mutex keeps the lock
// from being taken, but must not keep the clock from starting.
TEST(SingleInstance, LockNameTakenByAnotherKindOfObjectIsReportedAndTheStartGoesOn) {
  HANDLE squatter = ::CreateEventA(nullptr, TRUE, FALSE, "Local\\Orvelle-single-instance");
  ASSERT_NE(squatter, nullptr);
  std::vector<std::string> warnings;
  rtl::set_warning_reporter([&](const std::string& message) { warnings.push_back(message); });
  EXPECT_NO_THROW(vcl::platform::start_process());
  vcl::platform::end_process();
  rtl::set_warning_reporter({});
  ::CloseHandle(squatter);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind("not using the single-instance lock", 0), 0u) << warnings[0];
}

}  // namespace
