#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/program.h"
#include "app/unit1.h"
#include "rtl/file_faults.h"
#include "settings/settings_table.h"
#include "support/environment_variable.h"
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
// unless a test says otherwise: the table's keys in its order, each with the value of the member
// that stands for it, or the table's default where no member does.
struct Settings {
  int left = 887;
  int top = 0;
  vcl::TColor time_color = 0xFFFFFF;
  vcl::TColor clock_color = 0xFF0000;
  bool show_time = false;
  bool show_seconds = true;
  std::string size = "Small";

  std::string bytes() const {
    std::string file = "Orvelle config file.\r\n";
    for (const Setting& setting : kSettings)
      file += std::string(setting.key) + ' ' + value(setting) + "\r\n";
    return file;
  }

 private:
  std::string value(const Setting& setting) const {
    const std::string_view key = setting.key;
    if (key == "OffX")
      return std::to_string(left);
    if (key == "OffY")
      return std::to_string(top);
    if (key == "TimeColor")
      return std::to_string(time_color);
    if (key == "ClockColor")
      return std::to_string(clock_color);
    if (key == "ShowTime")
      return show_time ? "1" : "0";
    if (key == "ShowSeconds")
      return show_seconds ? "1" : "0";
    if (key == "Size")
      return size;
    return default_value(setting);
  }

  static std::string default_value(const Setting& setting) {
    if (const auto* colour = std::get_if<Colour>(&setting.kind))
      return std::to_string(colour->default_colour);
    if (const auto* on_off = std::get_if<Switch>(&setting.kind))
      return on_off->default_on ? "1" : "0";
    if (const auto* size_name = std::get_if<SizeName>(&setting.kind))
      return std::string(size_name->default_size);
    ADD_FAILURE() << "Settings needs a member for the position " << setting.key;
    return {};
  }
};

// A fresh simulated desktop (1024 by 768) with the executable in an empty folder of its own, so
// the settings file is the test's alone, and a home folder in that folder that does not exist
// until a save makes the user's settings folder in it; the clock's wall time starts at
// 10:10:40.500.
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

  // The texts with every "{settings}" in them standing for `path`: box texts name the file.
  static std::vector<std::string> naming(std::vector<std::string> texts, const std::string& path) {
    for (std::string& text : texts) {
      for (std::size_t at = text.find(kSettingsMark); at != std::string::npos;
           at = text.find(kSettingsMark, at + path.size())) {
        text.replace(at, kSettingsMark.size(), path);
      }
    }
    return texts;
  }
  static constexpr std::string_view kSettingsMark = "{settings}";

  std::vector<std::string> message_texts() const {
    std::vector<std::string> texts;
    for (const auto& box : desktop_.message_boxes())
      texts.push_back(box.text);
    return texts;
  }

  vcl::sim::Desktop desktop_;
  TempFolder folder_;
  EnvironmentVariable home_{"HOME", folder_.file("home")};
  EnvironmentVariable config_home_{"XDG_CONFIG_HOME", std::nullopt};
};

}  // namespace orvelle_test
