#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "app/unit1.h"
#include "rtl/file_faults.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"
#include "support/time_of_day.h"
#include "vcl/application.h"
#include "vcl/sim/desktop.h"

namespace orvelle_test {

// A table's row prints as its name, so the test lists stay readable. Each test file brings it into
// its own unnamed namespace, where the rows live and GoogleTest looks for it.
template <typename Row>
requires requires(const Row& row) {
  row.name;
}
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.name;
}

// What the writer should put in the file, every setting at its default on a 1024-wide screen
// unless a test says otherwise.
struct Settings {
  int left = 887;
  int top = 0;
  vcl::TColor time_color = 0xFFFFFF;
  vcl::TColor clock_color = 0xFF0000;
  bool show_time = false;
  bool show_seconds = true;
  std::string size = "Small";

  std::string bytes() const {
    return "Orvelle config file.\r\nOffX " + std::to_string(left) + "\r\nOffY " +
           std::to_string(top) + "\r\nTimeColor " + std::to_string(time_color) + "\r\nClockColor " +
           std::to_string(clock_color) + "\r\nShowTime " + (show_time ? "1" : "0") +
           "\r\nShowSeconds " + (show_seconds ? "1" : "0") + "\r\nSize " + size + "\r\n";
  }
};

// A fresh simulated desktop (1024 by 768) with the executable in an empty folder of its own, so
// the settings file is the test's alone; the clock's wall time starts at 10:10:40.500.
class ClockTest : public ::testing::Test {
 protected:
  ClockTest() {
    rtl::clear_file_faults();
    desktop_.set_screen_size(1024, 768);
    desktop_.set_time_of_day(hms(10, 10, 40, 500));
    desktop_.set_executable_path(folder_.file("orvelle"));
  }
  ~ClockTest() override { rtl::clear_file_faults(); }

  // Runs the program's entry; `session` runs while its message loop does, with Form1 live. A
  // clock that ends before its loop fails the test, as the checks in `session` never ran.
  int run_clock(std::function<void()> session) {
    const int sessions_before = desktop_.sessions_run();
    desktop_.set_session(std::move(session));
    const int exit_code = vcl::run_program(orvelle_program);
    EXPECT_EQ(desktop_.sessions_run(), sessions_before + 1)
        << "the clock ended (exit code " << exit_code
        << ") before its message loop ran, so the session's checks never ran";
    return exit_code;
  }

  // Runs the program's entry where it is meant to end before its message loop, as a start that
  // finds a running copy does.
  int run_refused_clock() {
    const int sessions_before = desktop_.sessions_run();
    desktop_.set_session({});
    const int exit_code = vcl::run_program(orvelle_program);
    EXPECT_EQ(desktop_.sessions_run(), sessions_before)
        << "the clock ran its message loop where it should have ended before it";
    return exit_code;
  }

  std::string config_path() const { return folder_.file("ov.cnf"); }
  void write_config(std::string_view contents) const { write_file(config_path(), contents); }
  std::string read_config() const { return read_file(config_path()); }
  bool config_exists() const { return std::filesystem::exists(config_path()); }

  vcl::sim::Window& clock_window() { return desktop_.window_of(*Form1); }
  region::Rect shape_bounds() { return desktop_.shape(clock_window()).bounds(); }

  // Where the clock is surely visible: the hub disc sits on pixel FCenter - 1.
  int hub() const { return Form1->Width() / 2 - 1; }

  // Opens the popup menu with a right press on the hub and chooses `item`.
  void choose(vcl::TMenuItem* item) {
    desktop_.answer_popup(item);
    desktop_.press(vcl::TMouseButton::mbRight, hub(), hub());
  }

  // The three warm-up ticks at the present time, then an empty event log.
  void warm_up() {
    for (int i = 0; i < 3; ++i)
      desktop_.tick();
    desktop_.clear_events();
  }

  // One tick read at `time_of_day`, as a wall clock that moved on its own.
  void tick_at(std::int32_t time_of_day) {
    desktop_.change_wall_clock(time_of_day);
    desktop_.tick();
  }

  int count_events(std::string_view event) const {
    const auto& events = desktop_.events();
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }

  std::vector<std::string> message_texts() const {
    std::vector<std::string> texts;
    for (const auto& box : desktop_.message_boxes())
      texts.push_back(box.text);
    return texts;
  }

  vcl::sim::Desktop desktop_;
  TempFolder folder_;
};

}  // namespace orvelle_test
