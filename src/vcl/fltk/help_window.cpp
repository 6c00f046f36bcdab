#include "vcl/fltk/help_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Help_View.H>

#include <memory>

#include "rtl/exceptions.h"
#include "rtl/file_head.h"
#include "vcl/fltk/help_text.h"

namespace vcl::fltk {
namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 600;
constexpr int kTextSize = 14;
constexpr std::size_t kMostHelpText = 1 << 20;

class HelpWindow final : public Fl_Double_Window {
 public:
  HelpWindow() : Fl_Double_Window(kWidth, kHeight) {
    // FLTK's groups own the widgets made while they are open and delete them with themselves.
    view_ = new Fl_Help_View(0, 0, kWidth, kHeight);
    view_->textfont(FL_HELVETICA);
    view_->textsize(kTextSize);
    resizable(view_);
    end();
  }

  void show_page(const HelpPage& page) {
    copy_label(page.title.c_str());
    view_->value(page.html.c_str());
    view_->topline(0);
  }

 private:
  Fl_Help_View* view_;
};

std::unique_ptr<HelpWindow>& help_window() {
  static std::unique_ptr<HelpWindow> window;
  return window;
}

// Whatever lies at the path, reading it neither waits nor costs more than the limit.
HelpPage read_help_page(const std::string& path) {
  try {
    return help_page_from_text(rtl::read_file_head(path, kMostHelpText));
  } catch (const rtl::EInOutError&) {
    return missing_help_page(path);
  }
}

}  // namespace

void show_help(const std::string& path) {
  auto& window = help_window();
  if (!window)
    window = std::make_unique<HelpWindow>();
  window->show_page(read_help_page(path));
  window->show();
}

void close_help() {
  help_window().reset();
}

}  // namespace vcl::fltk
