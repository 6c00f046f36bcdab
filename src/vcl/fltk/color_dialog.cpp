#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Color_Chooser.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>

#include <algorithm>
#include <cmath>

#include "vcl/fltk/fl_colors.h"
#include "vcl/fltk/modal_window.h"
#include "vcl/platform.h"

namespace vcl::platform {
namespace {

using fltk::to_fl_color;

constexpr int kMargin = 12;
constexpr int kSwatchSize = 20;
constexpr int kSwatchStep = 23;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kByteMode = 1;

TColor from_fractions(double red, double green, double blue) {
  const auto byte = [](double fraction) {
    return static_cast<TColor>(std::lround(std::clamp(fraction, 0.0, 1.0) * 255));
  };
  return byte(red) | byte(green) << 8 | byte(blue) << 16;
}

// An accepted colour joins the front of the custom row unless it is there already; the oldest
// one drops off the end.
void remember(std::array<TColor, 16>& custom_colors, TColor color) {
  if (std::find(custom_colors.begin(), custom_colors.end(), color) != custom_colors.end())
    return;
  std::copy_backward(custom_colors.begin(), custom_colors.end() - 1, custom_colors.end());
  custom_colors.front() = color;
}

class ColorDialog {
 public:
  ColorDialog(TColor initial, const std::array<TColor, 16>& custom_colors);
  ColorDialog(const ColorDialog&) = delete;
  ColorDialog& operator=(const ColorDialog&) = delete;

  std::optional<TColor> run(HWND owner);

 private:
  static void on_chooser_changed(Fl_Widget*, void* dialog);
  static void on_swatch(Fl_Widget* swatch, void* dialog);
  static void on_ok(Fl_Widget*, void* dialog);
  static void on_cancel(Fl_Widget*, void* dialog);

  TColor chosen() const { return from_fractions(chooser_->r(), chooser_->g(), chooser_->b()); }
  void show_preview();

  Fl_Double_Window window_;
  Fl_Color_Chooser* chooser_;
  Fl_Box* preview_;
  bool accepted_ = false;
};

ColorDialog::ColorDialog(TColor initial, const std::array<TColor, 16>& custom_colors)
    : window_(2 * kMargin + 15 * kSwatchStep + kSwatchSize, 274) {
  const int width = window_.w();
  // FLTK's groups own the widgets made while they are open and delete them with themselves.
  chooser_ = new Fl_Color_Chooser(kMargin, kMargin, 290, 160);
  chooser_->mode(kByteMode);
  chooser_->rgb((initial & 0xFF) / 255.0, ((initial >> 8) & 0xFF) / 255.0,
                ((initial >> 16) & 0xFF) / 255.0);
  chooser_->callback(on_chooser_changed, this);
  preview_ = new Fl_Box(FL_DOWN_BOX, 312, kMargin, width - 312 - kMargin, 160, nullptr);
  auto* caption = new Fl_Box(kMargin, 180, width - 2 * kMargin, 20, "Custom colors:");
  caption->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  for (std::size_t i = 0; i < custom_colors.size(); ++i) {
    auto* swatch =
        new Fl_Button(kMargin + static_cast<int>(i) * kSwatchStep, 202, kSwatchSize, kSwatchSize);
    swatch->box(FL_THIN_DOWN_BOX);
    swatch->color(to_fl_color(custom_colors[i]));
    swatch->clear_visible_focus();
    swatch->callback(on_swatch, this);
  }
  const int buttons_top = window_.h() - kMargin - kButtonHeight;
  auto* ok = new Fl_Return_Button(width - kMargin - 2 * kButtonWidth - 8, buttons_top, kButtonWidth,
                                  kButtonHeight, "OK");
  ok->callback(on_ok, this);
  auto* cancel = new Fl_Button(width - kMargin - kButtonWidth, buttons_top, kButtonWidth,
                               kButtonHeight, "Cancel");
  cancel->callback(on_cancel, this);
  window_.end();
  show_preview();
}

std::optional<TColor> ColorDialog::run(HWND owner) {
  fltk::run_modal(window_, owner, "Color");
  if (!accepted_)
    return std::nullopt;
  return chosen();
}

void ColorDialog::show_preview() {
  preview_->color(to_fl_color(chosen()));
  preview_->redraw();
}

void ColorDialog::on_chooser_changed(Fl_Widget*, void* dialog) {
  static_cast<ColorDialog*>(dialog)->show_preview();
}

void ColorDialog::on_swatch(Fl_Widget* swatch, void* dialog) {
  auto* self = static_cast<ColorDialog*>(dialog);
  uchar red = 0;
  uchar green = 0;
  uchar blue = 0;
  Fl::get_color(swatch->color(), red, green, blue);
  self->chooser_->rgb(red / 255.0, green / 255.0, blue / 255.0);
  self->show_preview();
}

void ColorDialog::on_ok(Fl_Widget*, void* dialog) {
  auto* self = static_cast<ColorDialog*>(dialog);
  self->accepted_ = true;
  self->window_.hide();
}

void ColorDialog::on_cancel(Fl_Widget*, void* dialog) {
  static_cast<ColorDialog*>(dialog)->window_.hide();
}

}  // namespace

std::optional<TColor> run_color_dialog(HWND owner, TColor initial,
                                       std::array<TColor, 16>& custom_colors) {
  ColorDialog dialog(initial, custom_colors);
  const auto chosen = dialog.run(owner);
  if (chosen)
    remember(custom_colors, *chosen);
  return chosen;
}

}  // namespace vcl::platform
