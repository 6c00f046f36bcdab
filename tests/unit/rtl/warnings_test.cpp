/*
 * Checks that a warning goes to standard error as one line, prefixed with the program's name, and
 * that a reporter installed with set_warning_reporter receives warnings in its place until an
 * empty reporter is set.
 */
#include "rtl/warnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Warnings, GoToTheStandardErrorStreamAsOneLineNamingTheProgram) {
  testing::internal::CaptureStderr();
  rtl::report_warning("the clock shows as a square");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "orvelle: the clock shows as a square\n");
}

TEST(Warnings, ReachTheReporterSetInsteadUntilItIsCleared) {
  std::vector<std::string> heard;
  rtl::set_warning_reporter([&](const std::string& message) { heard.push_back(message); });
  testing::internal::CaptureStderr();
  rtl::report_warning("first");
  // Setting an empty function sends later warnings to standard error again, so "second" shows up
  // in the captured output and not in heard.
  rtl::set_warning_reporter({});
  rtl::report_warning("second");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "orvelle: second\n");
  EXPECT_EQ(heard, std::vector<std::string>{"first"});
}

}  // namespace
