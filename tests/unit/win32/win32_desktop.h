#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/unit1.h"
#include "gtest/gtest.h"

// The run time's start-up for a test: the application object, the screen object and Form1 on
// the real desktop, as the program makes them, with the clock reading the time the test sets
// and its settings file in an empty folder of its own.
class Win32Desktop : public testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  static void set_time(std::int32_t time_of_day_ms);
  static TForm1& form() { return *Form1; }

 private:
  static std::unique_ptr<vcl::TApplication> application_;
  static std::unique_ptr<vcl::TScreen> screen_;
  static std::filesystem::path folder_;
  static std::int32_t time_of_day_ms_;
};
