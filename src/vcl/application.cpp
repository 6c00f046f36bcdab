#include "vcl/application.h"

#include "vcl/platform/backend.h"
#include "vcl/window_services.h"

namespace vcl {

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {

// Carries Halt's exit code out through every handler to run_program; it derives from nothing the
// handlers catch.
struct ProcessExit {
  int exit_code;
};

}  // namespace

TApplication::TApplication()
    : TComponent(nullptr), handle_(platform::create_application_window()) {}

TApplication::~TApplication() {
  DestroyComponents();
  if (!help_file_.empty())
    WinHelpA(handle_, help_file_.c_str(), HELP_QUIT, 0);
  platform::destroy_application_window(handle_);
}

void TApplication::SetTitle(std::string title) {
  title_ = std::move(title);
  platform::set_window_text(handle_, title_);
}

bool TApplication::HelpCommand(UINT command, std::uintptr_t data) {
  HWND owner = main_form_ != nullptr ? main_form_->Handle() : handle_;
  return WinHelpA(owner, help_file_.c_str(), command, data);
}

void TApplication::Run() {
  if (main_form_ != nullptr)
    main_form_->Show();
  if (!terminated_)
    platform::run_message_loop();
}

void TApplication::Terminate() {
  terminated_ = true;
  platform::quit_message_loop();
}

void TApplication::HandleException(const std::exception& error) {
  platform::show_error_box(handle_, title_, exception_report_text(error.what()));
}

std::string exception_report_text(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
    return message + ".";
  return message;
}

TScreen::TScreen() : TComponent(nullptr) {}
int TScreen::Width() const {
  return platform::screen_width();
}
int TScreen::Height() const {
  return platform::screen_height();
}
int TScreen::PixelsPerInch() const {
  return platform::screen_pixels_per_inch();
}

void Halt(int exit_code) {
  throw ProcessExit{exit_code};
}

int run_program(const std::function<void()>& body) {
  platform::start_process();
  int exit_code = 0;
  {
    auto application = std::make_unique<TApplication>();
    auto screen = std::make_unique<TScreen>();
    Application = application.get();
    Screen = screen.get();
    try {
      body();
    } catch (const ProcessExit& exit) {
      exit_code = exit.exit_code;
    }
    application.reset();
    Application = nullptr;
    Screen = nullptr;
  }
  platform::end_process();
  return exit_code;
}

}  // namespace vcl
