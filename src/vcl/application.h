#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "vcl/component.h"
#include "vcl/forms.h"
#include "vcl/monitors.h"
#include "vcl/types.h"

namespace vcl {

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // The application window: unowned, never shown, carrying the title as its text.
  HWND Handle() const { return handle_; }
  void Initialize() {}

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title);
  const std::string& HelpFile() const { return help_file_; }
  void SetHelpFile(std::string help_file) { help_file_ = std::move(help_file); }
  bool HelpCommand(UINT command, std::uintptr_t data);

  TForm* MainForm() const { return main_form_; }

  // Creates a form owned by the application, loads it and runs its OnCreate; the first form
  // created becomes the main form, also when OnCreate failed.
  template <typename T>
  void CreateForm(T*& reference) {
    reference = Create<T>();
    if (main_form_ == nullptr)
      main_form_ = reference;
    reference->DoCreate();
  }

  // Shows the main form and runs the message loop until Terminate.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  // The default exception report: a stop box captioned with the title, showing the message with
  // a full stop added when its last character sorts after '.'.
  void HandleException(const std::exception& error);
  // News for the user that is no error (vcl/platform/backend.h, show_notice).
  void show_notice(const std::string& message);

 private:
  // Where the main form stands, which the boxes open beside; empty without one.
  TRect main_form_area() const;

  HWND handle_;
  std::string title_;
  std::string help_file_;
  TForm* main_form_ = nullptr;
  bool terminated_ = false;
};

class TScreen : public TComponent {
 public:
  TScreen();
  int Width() const;
  int Height() const;
  int PixelsPerInch() const;
  MonitorLayout monitors() const;
  // Runs `on_change` as an event handler whenever the layout of monitors changes.
  void watch_monitors(std::function<void()> on_change);
  // The forms that exist, oldest first.
  int FormCount() const { return static_cast<int>(forms_.size()); }
  TForm* Forms(int index) const { return forms_.at(static_cast<std::size_t>(index)); }

 private:
  friend class TForm;
  std::vector<TForm*> forms_;
};

extern TApplication* Application;
extern TScreen* Screen;

// The text the default exception report shows for a message.
std::string exception_report_text(const std::string& message);
// The whole text of the report of `error`: its message as above, then, each on a line of its
// own, what the program was doing and a hint, where the run-time library's exception carries
// them.
std::string error_report_text(const std::exception& error);

// Runs an event handler the way the message loop does: an exception that escapes it ends the
// handler and reaches Application's report; the loop goes on. A template, so the handler is
// called where it stands rather than through a wrapper on every tick and press.
template <typename Handler>
void run_handler(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    Application->HandleException(error);
  }
}

// Ends the process at once with the exit code.
[[noreturn]] void Halt(int exit_code);

// The run time around a program: makes Application and Screen, runs the body, frees them again,
// and gives the process's exit code: Halt's, or 1 with the message on the standard error stream
// for an error that ends the program instead of reaching the error box.
int run_program(const std::function<void()>& body);

}  // namespace vcl
