#include "vcl/application.h"

#include "rtl/exceptions.h"
#include "rtl/warnings.h"
#include "vcl/callback_guard.h"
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

TRect TApplication::main_form_area() const {
  if (main_form_ == nullptr)
    return {};
  return {main_form_->Left(), main_form_->Top(), main_form_->Left() + main_form_->Width(),
          main_form_->Top() + main_form_->Height()};
}

void TApplication::HandleException(const std::exception& error) {
  platform::show_error_box(handle_, title_, error_report_text(error), main_form_area());
}

void TApplication::show_notice(const std::string& message) {
  platform::show_notice(handle_, title_, message, main_form_area());
}

std::string exception_report_text(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
    return message + ".";
  return message;
}

std::string error_report_text(const std::exception& error) {
  std::string text = exception_report_text(error.what());
  if (const auto* failure = dynamic_cast<const rtl::Exception*>(&error)) {
    for (const std::string& line : {failure->doing(), failure->hint()}) {
      if (!line.empty())
        text += "\n" + line;
    }
  }
  return text;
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
MonitorLayout TScreen::monitors() const {
  return platform::monitor_layout();
}
void TScreen::watch_monitors(std::function<void()> on_change) {
  if (!on_change) {
    platform::watch_monitor_layout({});
    return;
  }
  platform::watch_monitor_layout([on_change = std::move(on_change)] { run_handler(on_change); });
}

void Halt(int exit_code) {
  throw ProcessExit{exit_code};
}

namespace {

// Application and Screen for the length of the program's body; the application goes first, as
// its forms may still ask the screen on the way out.
class RunTime {
 public:
  RunTime() : application_(std::make_unique<TApplication>()), screen_(std::make_unique<TScreen>()) {
    Application = application_.get();
    Screen = screen_.get();
  }
  RunTime(const RunTime&) = delete;
  RunTime& operator=(const RunTime&) = delete;
  ~RunTime() {
    application_.reset();
    Application = nullptr;
    Screen = nullptr;
  }

 private:
  std::unique_ptr<TApplication> application_;
  std::unique_ptr<TScreen> screen_;
};

// What ends the program rather than showing in the error box: there is no window to show it in,
// or the box itself failed. The user reads it on the terminal, and a caller sees the status.
int report_ending(const std::string& message) {
  rtl::report_warning(message);
  return 1;
}

}  // namespace

int run_program(const std::function<void()>& body) {
  int exit_code = 0;
  try {
    platform::start_process();
    RunTime run_time;
    body();
    rethrow_kept_exception();
  } catch (const ProcessExit& exit) {
    exit_code = exit.exit_code;
  } catch (const std::exception& error) {
    exit_code = report_ending(error.what());
  } catch (...) {
    exit_code = report_ending("an unknown error ended the program");
  }
  platform::end_process();
  return exit_code;
}

}  // namespace vcl
