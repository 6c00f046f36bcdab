#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "rtl/warnings.h"
#include "vcl/dialog_placement.h"
#include "vcl/fltk/modal_window.h"
#include "vcl/fltk/screen_scale.h"
#include "vcl/guarded_callback.h"
#include "vcl/platform/backend.h"

namespace vcl::platform {
namespace {

using fltk::scaled;

constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kLongestLine = 420;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;
// FLTK keeps a left- or right-aligned label this far from each side of its box.
constexpr int kLabelInset = 3;

// The stop sign: a red disc with a white cross.
class StopIcon final : public Fl_Widget {
 public:
  StopIcon(int x, int y, int size) : Fl_Widget(x, y, size, size) {}

  void draw() override {
    fl_color(fl_rgb_color(0xD0, 0x20, 0x20));
    fl_pie(x(), y(), w(), h(), 0, 360);
    const int inset = w() * 3 / 10;
    fl_color(FL_WHITE);
    fl_line_style(FL_SOLID | FL_CAP_ROUND, std::max(w() / 8, 2));
    fl_line(x() + inset, y() + inset, x() + w() - 1 - inset, y() + h() - 1 - inset);
    fl_line(x() + w() - 1 - inset, y() + inset, x() + inset, y() + h() - 1 - inset);
    fl_line_style(0);
  }
};

// FLTK reads '@' in a label as the start of a symbol; the message is plain text.
std::string label_text(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    escaped += c;
    if (c == '@')
      escaped += '@';
  }
  return escaped;
}

void close_box(Fl_Widget* button, void*) {
  button->window()->hide();
}

}  // namespace

void show_error_box(HWND owner, const std::string& caption, const std::string& text,
                    const TRect& keep_clear) {
  const std::string label = label_text(text);
  // The text is measured in the font it is shown in, so it wraps as measured at every scale.
  const int font_size = scaled(FL_NORMAL_SIZE);
  const int margin = scaled(kMargin);
  const int icon_size = scaled(kIconSize);
  const int longest_line = scaled(kLongestLine);
  const int button_width = scaled(kButtonWidth);
  const int button_height = scaled(kButtonHeight);
  fl_font(FL_HELVETICA, font_size);
  int text_width = longest_line;
  int text_height = 0;
  fl_measure(label.c_str(), text_width, text_height, 0);
  text_width = std::min(text_width, longest_line);
  const int text_left = margin * 2 + icon_size;
  const int body_height = std::max(text_height, icon_size);
  const int width = std::max(text_left + text_width + margin, button_width + 2 * margin);
  const int height = margin + body_height + margin + button_height + margin;

  Fl_Double_Window box(width, height);
  // FLTK's groups own the widgets made while they are open and delete them with themselves.
  new StopIcon(margin, margin, icon_size);
  auto* message =
      new Fl_Box(text_left - kLabelInset, margin, text_width + 2 * kLabelInset, body_height);
  message->copy_label(label.c_str());
  message->labelsize(font_size);
  message->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  auto* ok = new Fl_Return_Button((width - button_width) / 2, height - margin - button_height,
                                  button_width, button_height, "OK");
  ok->labelsize(font_size);
  ok->callback(guarded<close_box>());
  box.end();
  const TRect place = place_beside(keep_clear, width, height, screen_width(), screen_height());
  box.position(place.Left, place.Top);
  fltk::run_modal(box, owner, caption);
}

// The program is started from a terminal or a desktop entry that keeps its output; a box for news
// that asks nothing of the user would only stand in the way.
void show_notice(HWND, const std::string&, const std::string& text, const TRect&) {
  rtl::report_warning(text);
}

}  // namespace vcl::platform
