#include "vcl/fltk/help_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Help_View.H>
#include <FL/x.H>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "rtl/exceptions.h"
#include "rtl/file_head.h"
#include "vcl/fltk/help_text.h"
#include "vcl/fltk/screen_scale.h"
#include "vcl/fltk/window_icon.h"

namespace vcl::fltk {
namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 600;
constexpr int kTextSize = 14;
// The view sets a second-level heading in bold, this much larger than its text.
constexpr int kHeadingSizeAdded = 5;
constexpr std::size_t kMostHelpText = 1 << 20;
constexpr int kMargin = 16;
// What FLTK adds to a table cell beyond the width it is given.
constexpr int kViewPadding = 8;

// The view's width of each character in one font, measured once for each character it meets.
class MeasuredFont {
 public:
  MeasuredFont(Fl_Font font, int size) : font_(font), size_(size) {}

  int operator()(std::string_view character) {
    const auto [known, added] = widths_.try_emplace(std::string(character), 0);
    if (added) {
      fl_font(font_, size_);
      known->second = static_cast<int>(
          std::ceil(fl_width(character.data(), static_cast<int>(character.size()))));
    }
    return known->second;
  }

 private:
  Fl_Font font_;
  int size_;
  std::unordered_map<std::string, int> widths_;
};

// Laid out at the screen's scale when it opens; a window opened again after the scale changed
// is made anew.
class HelpWindow final : public Fl_Double_Window {
 public:
  HelpWindow() : Fl_Double_Window(scaled(kWidth), scaled(kHeight)) {
    // FLTK's groups own the widgets made while they are open and delete them with themselves.
    view_ = new Fl_Help_View(0, 0, w(), h());
    view_->textfont(FL_HELVETICA);
    view_->textsize(text_size_);
    resizable(view_);
    end();
  }

  bool at_current_scale() const { return text_size_ == scaled(kTextSize); }

  void show_page(HelpPage page) {
    copy_label(page.title.c_str());
    document_ = std::move(page.document);
    lay_out();
    view_->topline(0);
  }

  void resize(int x, int y, int w, int h) override {
    const bool resized = w != this->w();
    Fl_Double_Window::resize(x, y, w, h);
    if (resized && !document_.blocks.empty()) {
      const int line = view_->topline();
      lay_out();
      view_->topline(line);
    }
  }

 private:
  // FLTK's view has no margins of its own, and a table of the full width runs on under its
  // scrollbar. So the text stands in a table behind an empty column, and the width given to
  // that table, which FLTK gives to the text column alone and widens by a few pixels of its
  // own, leaves as much room again at the right before the scrollbar.
  void lay_out() {
    const int scrollbar =
        view_->scrollbar_size() != 0 ? view_->scrollbar_size() : Fl::scrollbar_size();
    const int room = view_->w() - Fl::box_dw(view_->box()) - scrollbar;
    const int margin = scaled(kMargin);
    const int text_width = std::max(room - 2 * margin - kViewPadding, margin);
    html_ = "<html><body><table width=\"" + std::to_string(text_width) +
            "\" border=\"0\" cellpadding=\"0\"><tr><td width=\"" + std::to_string(margin) +
            "\"></td><td>" +
            body_html(document_, text_width, {std::ref(paragraph_font_), std::ref(heading_font_)}) +
            "</td></tr></table></body></html>";
    view_->value(html_.c_str());
  }

  const int text_size_ = scaled(kTextSize);
  Fl_Help_View* view_;
  HelpDocument document_;
  MeasuredFont paragraph_font_{FL_HELVETICA, text_size_};
  MeasuredFont heading_font_{FL_HELVETICA_BOLD, text_size_ + kHeadingSizeAdded};
  std::string html_;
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
  if (window && !window->at_current_scale())
    window.reset();
  if (!window)
    window = std::make_unique<HelpWindow>();
  window->show_page(read_help_page(path));
  window->show();
  set_window_icon(fl_xid(window.get()));
}

void close_help() {
  help_window().reset();
}

}  // namespace vcl::fltk
