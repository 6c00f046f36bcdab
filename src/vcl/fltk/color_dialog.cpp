/*
 * Builds and runs an FLTK colour picker with a grid of basic colours, the caller's sixteen custom
 * colours, current and new previews, red, green, blue and hex fields, and OK and Cancel. Every
 * control's callback leads into show(), which records the colour and refreshes every field except
 * the one the change came from. run() places the window beside the area to keep clear and runs it
 * modally, and it gives a colour only after OK. run_color_dialog then pushes an accepted colour
 * onto the custom colours.
 */
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Return_Button.H>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "vcl/dialog_placement.h"
#include "vcl/fltk/fl_colors.h"
#include "vcl/fltk/modal_window.h"
#include "vcl/fltk/scaled_layout.h"
#include "vcl/guarded_callback.h"
#include "vcl/platform/backend.h"

namespace vcl::platform {
namespace {

using fltk::to_fl_color;

constexpr int kMargin = 12;
constexpr int kSwatchSize = 20;
constexpr int kSwatchStep = 24;
constexpr int kColumns = 8;
constexpr int kBasicRows = 6;
constexpr int kFieldHeight = 24;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
// Eight swatch steps minus the gap after the last one: 8 * 24 - 4 = 188.
constexpr int kPaletteWidth = kColumns * kSwatchStep - (kSwatchStep - kSwatchSize);
// The side column starts after the palette and a double margin: 12 + 188 + 24 = 224.
constexpr int kSideLeft = kMargin + kPaletteWidth + 2 * kMargin;
constexpr int kSideWidth = 150;
// 224 + 150 + 12 = 386 pixels before scaling.
constexpr int kWidth = kSideLeft + kSideWidth + kMargin;
constexpr int kHeight = 300;

// Red goes in the low byte, then green, then blue, the layout that red_of, green_of and blue_of
// read back.
TColor rgb(int red, int green, int blue) {
  return static_cast<TColor>(red | green << 8 | blue << 16);
}
int red_of(TColor color) {
  return color & 0xFF;
}
int green_of(TColor color) {
  return (color >> 8) & 0xFF;
}
int blue_of(TColor color) {
  return (color >> 16) & 0xFF;
}

// Converts HSL at full saturation to RGB. For example, hue 240 with lightness 0.5 gives chroma 1,
// sector 4 and second 0, so blue is 1 and lift is 0, which gives 0, 0, 255.
TColor from_hue(double hue, double lightness) {
  const double chroma = (1 - std::abs(2 * lightness - 1));
  const double sector = hue / 60;
  const double second = chroma * (1 - std::abs(std::fmod(sector, 2) - 1));
  double red = 0, green = 0, blue = 0;
  // Hues stay below 360, so the sector is 0 to 5 and the default case serves sector 5.
  switch (static_cast<int>(sector)) {
    case 0:
      red = chroma, green = second;
      break;
    case 1:
      red = second, green = chroma;
      break;
    case 2:
      green = chroma, blue = second;
      break;
    case 3:
      green = second, blue = chroma;
      break;
    case 4:
      red = second, blue = chroma;
      break;
    default:
      red = chroma, blue = second;
      break;
  }
  const double lift = lightness - chroma / 2;
  // Adds the lightness offset and rounds to the nearest byte.
  const auto byte = [&](double part) { return static_cast<int>(std::lround((part + lift) * 255)); };
  return rgb(byte(red), byte(green), byte(blue));
}

// The first row runs from black to white; below it eight hues, each from dark to pale, with the
// full colours (the clock's blue among them) in the middle row.
TColor basic_color(int row, int column) {
  static constexpr std::array<double, kColumns> kHues = {0, 30, 60, 120, 180, 240, 270, 300};
  static constexpr std::array<double, kBasicRows - 1> kLightness = {0.25, 0.375, 0.5, 0.7, 0.85};
  if (row == 0) {
    // Spreads eight greys from 0 to 255 in integer steps: column 1 gives 258 / 7 = 36 and column 7
    // gives 1788 / 7 = 255.
    const int grey = (column * 255 + 3) / (kColumns - 1);
    return rgb(grey, grey, grey);
  }
  // Rows 1 to 5 take lightness 0.25 to 0.85; row 3 at 0.5 holds the full colours.
  return from_hue(kHues[column], kLightness[row - 1]);
}

// An accepted colour joins the front of the custom colours unless it is there already; the oldest
// one drops off the end.
void remember(std::array<TColor, 16>& custom_colors, TColor color) {
  // A colour already present stays where it is and nothing shifts.
  if (std::find(custom_colors.begin(), custom_colors.end(), color) != custom_colors.end())
    return;
  // Moves slots 0 to 14 one place toward the end, overwriting the last slot.
  std::copy_backward(custom_colors.begin(), custom_colors.end() - 1, custom_colors.end());
  custom_colors.front() = color;
}

// The colour as "#RRGGBB", or nothing when the text is not one.
std::optional<TColor> parse_hex(const char* text) {
  // The leading '#' is optional.
  if (*text == '#')
    ++text;
  // Exactly six hex digits are required, so a bare "#" or a partly typed value gives nothing.
  if (std::strlen(text) != 6 ||
      !std::all_of(text, text + 6, [](char c) { return std::isxdigit(c); }))
    return std::nullopt;
  // Six hex digits fit in a long; the text's RRGGBB order is then repacked into TColor's byte
  // order.
  const long value = std::strtol(text, nullptr, 16);
  return rgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

std::string hex_of(TColor color) {
  // "#RRGGBB" plus the terminator is exactly 8 bytes.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", red_of(color), green_of(color), blue_of(color));
  return text;
}

class ColorDialog {
 public:
  ColorDialog(TColor initial, const std::array<TColor, 16>& custom_colors);
  ColorDialog(const ColorDialog&) = delete;
  ColorDialog& operator=(const ColorDialog&) = delete;

  std::optional<TColor> run(HWND owner, const ColorDialogSetup& setup);

 private:
  enum class Source { kSwatch, kComponent, kHex };

  static void on_swatch(Fl_Widget* swatch, void* dialog);
  static void on_component(Fl_Widget*, void* dialog);
  static void on_hex(Fl_Widget*, void* dialog);
  static void on_ok(Fl_Widget*, void* dialog);
  static void on_cancel(Fl_Widget*, void* dialog);

  void add_caption(int x, int y, int w, const char* text);
  void add_swatch(int x, int y, TColor color);
  Fl_Int_Input* add_component(int y, const char* label);
  void show(TColor color, Source source);

  // Declared first and built before the constructor body runs; a group's constructor opens it, so
  // the widgets created in the body land inside this window.
  Fl_Double_Window window_;
  Fl_Box* new_preview_ = nullptr;
  std::array<Fl_Int_Input*, 3> components_{};
  Fl_Input* hex_ = nullptr;
  TColor color_;
  // Set only by OK; run() returns a colour only when it is true.
  bool accepted_ = false;
};

ColorDialog::ColorDialog(TColor initial, const std::array<TColor, 16>& custom_colors)
    : window_(kWidth, kHeight), color_(initial) {
  // FLTK's groups own the widgets made while they are open and delete them with themselves.
  add_caption(kMargin, 8, kPaletteWidth, "Basic colors:");
  for (int row = 0; row < kBasicRows; ++row) {
    for (int column = 0; column < kColumns; ++column)
      add_swatch(kMargin + column * kSwatchStep, 30 + row * kSwatchStep, basic_color(row, column));
  }
  // 30 + 6 * 24 + 6 = 180; the two custom rows then sit at 202 and 226.
  const int custom_top = 30 + kBasicRows * kSwatchStep + 6;
  add_caption(kMargin, custom_top, kPaletteWidth, "Custom colors:");
  for (std::size_t i = 0; i < custom_colors.size(); ++i) {
    // The sixteen custom colours fill two rows of eight.
    const int row = static_cast<int>(i) / kColumns;
    const int column = static_cast<int>(i) % kColumns;
    add_swatch(kMargin + column * kSwatchStep, custom_top + 22 + row * kSwatchStep,
               custom_colors[i]);
  }

  // Two previews of (150 - 6) / 2 = 72 pixels with a 6 pixel gap between them.
  const int preview_width = (kSideWidth - 6) / 2;
  auto* current = new Fl_Box(FL_DOWN_BOX, kSideLeft, 30, preview_width, 48, "Current");
  current->align(FL_ALIGN_TOP);
  current->color(to_fl_color(initial));
  new_preview_ =
      new Fl_Box(FL_DOWN_BOX, kSideLeft + kSideWidth - preview_width, 30, preview_width, 48, "New");
  new_preview_->align(FL_ALIGN_TOP);

  // The order matches the values arrays in show() and on_component: red, green, blue.
  components_ = {add_component(96, "Red:"), add_component(126, "Green:"),
                 add_component(156, "Blue:")};
  hex_ = new Fl_Input(kSideLeft + 48, 186, 80, kFieldHeight, "Hex:");
  // Room for '#' plus six digits.
  hex_->maximum_size(7);
  // The callback fires on every keystroke, so the preview follows the typing.
  hex_->when(FL_WHEN_CHANGED);
  hex_->callback(guarded<on_hex>(), this);

  const int buttons_top = kHeight - kMargin - kButtonHeight;
  auto* ok = new Fl_Return_Button(kWidth - kMargin - 2 * kButtonWidth - 8, buttons_top,
                                  kButtonWidth, kButtonHeight, "OK");
  ok->callback(guarded<on_ok>(), this);
  auto* cancel = new Fl_Button(kWidth - kMargin - kButtonWidth, buttons_top, kButtonWidth,
                               kButtonHeight, "Cancel");
  cancel->shortcut(FL_Escape);
  cancel->callback(guarded<on_cancel>(), this);
  // Closes the window's group so that later widgets are not added to it.
  window_.end();
  fltk::scale_layout(window_);
  // Neither the component nor the hex source, so every field and the new preview are filled from
  // the initial colour.
  show(initial, Source::kSwatch);
}

void ColorDialog::add_caption(int x, int y, int w, const char* text) {
  auto* caption = new Fl_Box(x, y, w, 20, text);
  caption->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
}

void ColorDialog::add_swatch(int x, int y, TColor color) {
  auto* swatch = new Fl_Button(x, y, kSwatchSize, kSwatchSize);
  swatch->box(FL_THIN_DOWN_BOX);
  swatch->color(to_fl_color(color));
  // Swatches take clicks but not keyboard focus, so Tab moves between the fields and buttons.
  swatch->clear_visible_focus();
  swatch->callback(guarded<on_swatch>(), this);
}

Fl_Int_Input* ColorDialog::add_component(int y, const char* label) {
  auto* field = new Fl_Int_Input(kSideLeft + 48, y, 56, kFieldHeight, label);
  field->maximum_size(3);
  field->when(FL_WHEN_CHANGED);
  field->callback(guarded<on_component>(), this);
  return field;
}

std::optional<TColor> ColorDialog::run(HWND owner, const ColorDialogSetup& setup) {
  const TRect place =
      place_beside(setup.keep_clear, window_.w(), window_.h(), screen_width(), screen_height());
  window_.position(place.Left, place.Top);
  components_[0]->take_focus();
  // Cursor at the end and mark at 0 selects the whole text, so typing replaces the value.
  components_[0]->position(components_[0]->size(), 0);
  // An empty title falls back to "Color".
  fltk::run_modal(window_, owner, setup.title.empty() ? "Color" : setup.title);
  if (!accepted_)
    return std::nullopt;
  return color_;
}

// The fields that the change did not come from follow it, so typing is never overwritten.
void ColorDialog::show(TColor color, Source source) {
  color_ = color;
  if (source != Source::kComponent) {
    const std::array<int, 3> values = {red_of(color), green_of(color), blue_of(color)};
    for (std::size_t i = 0; i < components_.size(); ++i)
      components_[i]->value(std::to_string(values[i]).c_str());
  }
  if (source != Source::kHex)
    hex_->value(hex_of(color).c_str());
  new_preview_->color(to_fl_color(color));
  new_preview_->redraw();
}

void ColorDialog::on_swatch(Fl_Widget* swatch, void* dialog) {
  uchar red = 0, green = 0, blue = 0;
  // Reads the swatch's own colour back from FLTK's colour map as red, green and blue bytes.
  Fl::get_color(swatch->color(), red, green, blue);
  static_cast<ColorDialog*>(dialog)->show(rgb(red, green, blue), Source::kSwatch);
}

void ColorDialog::on_component(Fl_Widget*, void* dialog) {
  auto* self = static_cast<ColorDialog*>(dialog);
  std::array<int, 3> values{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    // atoi gives 0 for empty text; a field can hold up to three digits, so "300" is clamped to 255
    // and the field is rewritten to show 255.
    values[i] = std::min(std::atoi(self->components_[i]->value()), 255);
    if (values[i] == 255 && std::atoi(self->components_[i]->value()) > 255)
      self->components_[i]->value("255");
  }
  self->show(rgb(values[0], values[1], values[2]), Source::kComponent);
}

void ColorDialog::on_hex(Fl_Widget*, void* dialog) {
  auto* self = static_cast<ColorDialog*>(dialog);
  // Incomplete or invalid hex leaves the colour as it was until six digits are typed.
  if (const auto color = parse_hex(self->hex_->value()))
    self->show(*color, Source::kHex);
}

void ColorDialog::on_ok(Fl_Widget*, void* dialog) {
  auto* self = static_cast<ColorDialog*>(dialog);
  self->accepted_ = true;
  // Hides the window; run() then reads accepted_ to decide what to return.
  self->window_.hide();
}

void ColorDialog::on_cancel(Fl_Widget*, void* dialog) {
  static_cast<ColorDialog*>(dialog)->window_.hide();
}

}  // namespace

std::optional<TColor> run_color_dialog(HWND owner, const ColorDialogSetup& setup,
                                       std::array<TColor, 16>& custom_colors) {
  ColorDialog dialog(setup.initial, custom_colors);
  const auto chosen = dialog.run(owner, setup);
  // A cancelled dialog leaves the custom colours untouched.
  if (chosen)
    remember(custom_colors, *chosen);
  return chosen;
}

}  // namespace vcl::platform
