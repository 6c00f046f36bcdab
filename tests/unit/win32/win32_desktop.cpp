/*
 * Starts the run time once for each test suite. A fresh temporary folder gets the executable's
 * path, so the settings file lands there. A time source reads the static value that `set_time`
 * sets. The application and screen objects are published as the `vcl` globals before `Form1` is
 * created. Teardown destroys them, clears the globals and overrides, and removes the folder.
 */
#include "win32_desktop.h"

#include <random>
#include <string>

#include "rtl/files.h"
#include "rtl/time_of_day.h"

std::unique_ptr<vcl::TApplication> Win32Desktop::application_;
std::unique_ptr<vcl::TScreen> Win32Desktop::screen_;
std::filesystem::path Win32Desktop::folder_;
std::int32_t Win32Desktop::time_of_day_ms_ = 0;

namespace {

// `create_directory` returns false when the name already exists, so a clash simply retries with
// another random number.
std::filesystem::path make_empty_folder() {
  std::random_device random;
  for (;;) {
    auto folder =
        std::filesystem::temp_directory_path() / ("orvelle-win32-test-" + std::to_string(random()));
    if (std::filesystem::create_directory(folder))
      return folder;
  }
}

}  // namespace

void Win32Desktop::SetUpTestSuite() {
  folder_ = make_empty_folder();
  rtl::set_executable_path_override((folder_ / "orvelle.exe").string());
  rtl::set_time_source([] { return time_of_day_ms_; });
  application_ = std::make_unique<vcl::TApplication>();
  screen_ = std::make_unique<vcl::TScreen>();
  vcl::Application = application_.get();
  vcl::Screen = screen_.get();
  // The title first: the start-up's look for a running copy skips this process's own window by
  // it.
  vcl::Application->SetTitle("Orvelle");
  vcl::Application->CreateForm(Form1);
}

void Win32Desktop::TearDownTestSuite() {
  application_.reset();
  screen_.reset();
  vcl::Application = nullptr;
  vcl::Screen = nullptr;
  Form1 = nullptr;
  rtl::set_time_source({});
  rtl::set_executable_path_override(std::nullopt);
  std::filesystem::remove_all(folder_);
}

void Win32Desktop::set_time(std::int32_t time_of_day_ms) {
  time_of_day_ms_ = time_of_day_ms;
}
