#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "app/unit1.h"

// The kinds of value a settings line holds. Each knows where the clock window keeps its value,
// how a line's value word changes it, how the writer spells it, and its default.

// A corner of the window in desktop pixels: `Left` on the horizontal axis, `Top` on the vertical.
// Any number is taken as it is read; whether the place can be shown is known only once the whole
// file is read and the clock has its size (keep_place_shown). The default puts the clock against
// the far edge (right, bottom) or the near edge of the main monitor's work area.
struct Position {
  enum class Axis { kHorizontal, kVertical };
  Axis axis;
  bool at_far_edge_by_default;

  void apply(TForm1& form, const std::string& value) const;
  std::string text(const TForm1& form) const;
  void apply_default(TForm1& form) const;
};

// A colour: any number. The form holds it in a field of its own or in a property of the window.
struct Colour {
  vcl::TColor TForm1::*field = nullptr;
  vcl::TColor (vcl::TForm::*get)() const = nullptr;
  void (vcl::TForm::*set)(vcl::TColor) = nullptr;
  vcl::TColor default_colour = 0;

  void apply(TForm1& form, const std::string& value) const;
  std::string text(const TForm1& form) const;
  void apply_default(TForm1& form) const;
};

// A switch and the check item that shows it: 0 is off, any other number on; written as 1 or 0.
struct Switch {
  bool TForm1::*field;
  vcl::TMenuItem* TForm1::*item;
  bool default_on;

  void apply(TForm1& form, const std::string& value) const;
  std::string text(const TForm1& form) const;
  void apply_default(TForm1& form) const;
};

// One of the menu's sizes (kClockSizes) by its name; another name skips the line. Written as the
// name of the checked size item, empty when none is checked.
struct SizeName {
  std::string_view default_size;

  void apply(TForm1& form, const std::string& value) const;
  std::string text(const TForm1& form) const;
  void apply_default(TForm1& form) const;
};

struct Setting {
  std::string_view key;
  std::string_view meaning;  // what the value holds, in the words of the README's table
  std::variant<Position, Colour, Switch, SizeName> kind;
};

// The keys of "ov.cnf" in the order the writer puts them. The reader, the writer, the defaults
// at start-up, the tests' expected files and the README's table of settings all walk this table.
inline constexpr auto kSettings = std::to_array<Setting>({
    {"OffX", "left edge of the clock window, in desktop pixels",
     Position{.axis = Position::Axis::kHorizontal, .at_far_edge_by_default = true}},
    {"OffY", "top edge of the clock window, in desktop pixels",
     Position{.axis = Position::Axis::kVertical, .at_far_edge_by_default = false}},
    {"TimeColor", "colour of the digital time",
     Colour{.field = &TForm1::FTimeColor, .default_colour = vcl::clWhite}},
    {"ClockColor", "colour of the clock",
     Colour{
         .get = &vcl::TForm::Color, .set = &vcl::TForm::SetColor, .default_colour = vcl::clBlue}},
    {"ShowTime", "whether the digital time is shown",
     Switch{.field = &TForm1::FShowTime, .item = &TForm1::Showtime1, .default_on = false}},
    {"ShowSeconds", "whether the second hand is shown",
     Switch{.field = &TForm1::FShowSeconds, .item = &TForm1::Showseconds1, .default_on = true}},
    {"Size", "side of the clock in pixels, by name", SizeName{.default_size = "Small"}},
});

// The setting the file calls `key`, or none; keys are case-sensitive.
constexpr const Setting* find_setting(std::string_view key) {
  for (const Setting& setting : kSettings) {
    if (setting.key == key)
      return &setting;
  }
  return nullptr;
}

// Applies a line's value word. A number is converted before its range is tested, so a value that
// does not convert fails (EConvertError) even where it would be out of range.
void apply_setting(TForm1& form, const Setting& setting, const std::string& value);
// The value as the writer spells it.
std::string setting_text(const TForm1& form, const Setting& setting);
// Gives every setting its default, as start-up does before the file is read.
void apply_setting_defaults(TForm1& form);
// Puts the clock at its default place where the place read would show less than a quarter of it
// on every monitor, at the size it has now.
void keep_place_shown(TForm1& form);
