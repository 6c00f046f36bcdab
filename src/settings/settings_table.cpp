#include "settings/settings_table.h"

#include <string_view>
#include <variant>

#include "app/clock_sizes.h"
#include "rtl/conversions.h"
#include "settings/size_names.h"
#include "vcl/monitors.h"

namespace {

bool is_horizontal(Position::Axis axis) {
  return axis == Position::Axis::kHorizontal;
}

void place_window(TForm1& form, Position::Axis axis, int place) {
  if (is_horizontal(axis))
    form.SetLeft(place);
  else
    form.SetTop(place);
}

void hold_colour(TForm1& form, const Colour& colour, vcl::TColor value) {
  if (colour.field != nullptr)
    form.*colour.field = value;
  else
    (form.*colour.set)(value);
}

void hold_switch(TForm1& form, const Switch& setting, bool on) {
  form.*setting.field = on;
  (form.*setting.item)->SetChecked(on);
}

// The reader applies the first row with a line's key, the writer writes every row: a key twice in
// the table would be written twice and read into one setting only.
constexpr bool keys_are_unique() {
  for (const Setting& setting : kSettings) {
    if (find_setting(setting.key) != &setting)
      return false;
  }
  return true;
}
static_assert(keys_are_unique(), "each key names one setting");

// Compares names rather than testing a found pointer against null, which GCC cannot evaluate at
// compile time under UBSan.
constexpr bool is_offered_size(std::string_view name) {
  for (const ClockSize& size : kClockSizes) {
    if (size.name == name)
      return true;
  }
  return false;
}

constexpr bool every_default_size_is_offered() {
  for (const Setting& setting : kSettings) {
    if (std::holds_alternative<SizeName>(setting.kind) &&
        !is_offered_size(std::get<SizeName>(setting.kind).default_size))
      return false;
  }
  return true;
}
static_assert(every_default_size_is_offered(), "a default size must be one the menu offers");

}  // namespace

void Position::apply(TForm1& form, const std::string& value) const {
  place_window(form, axis, rtl::StrToInt(value));
}

std::string Position::text(const TForm1& form) const {
  return rtl::IntToStr(is_horizontal(axis) ? form.Left() : form.Top());
}

void Position::apply_default(TForm1& form) const {
  const vcl::TRect area = vcl::main_work_area(vcl::Screen->monitors());
  const int near_edge = is_horizontal(axis) ? area.Left : area.Top;
  const int far_edge = is_horizontal(axis) ? area.Right : area.Bottom;
  const vcl::TRect bounds = form.desktop_bounds();
  const int clock_extent =
      is_horizontal(axis) ? bounds.Right - bounds.Left : bounds.Bottom - bounds.Top;
  place_window(form, axis, at_far_edge_by_default ? far_edge - clock_extent : near_edge);
}

void Colour::apply(TForm1& form, const std::string& value) const {
  hold_colour(form, *this, rtl::StrToInt(value));
}

std::string Colour::text(const TForm1& form) const {
  return rtl::IntToStr(field != nullptr ? form.*field : (form.*get)());
}

void Colour::apply_default(TForm1& form) const {
  hold_colour(form, *this, default_colour);
}

void Switch::apply(TForm1& form, const std::string& value) const {
  hold_switch(form, *this, rtl::StrToInt(value) != 0);
}

std::string Switch::text(const TForm1& form) const {
  return form.*field ? "1" : "0";
}

void Switch::apply_default(TForm1& form) const {
  hold_switch(form, *this, default_on);
}

void SizeName::apply(TForm1& form, const std::string& value) const {
  if (const ClockSize* size = find_clock_size(value))
    select_clock_size(form, *size);
}

std::string SizeName::text(const TForm1& form) const {
  return checked_size_name(form);
}

void SizeName::apply_default(TForm1& form) const {
  select_clock_size(form, *find_clock_size(default_size));
}

void apply_setting(TForm1& form, const Setting& setting, const std::string& value) {
  std::visit([&](const auto& kind) { kind.apply(form, value); }, setting.kind);
}

std::string setting_text(const TForm1& form, const Setting& setting) {
  return std::visit([&](const auto& kind) { return kind.text(form); }, setting.kind);
}

// Positions come last: the default corner depends on the clock's size.
void apply_setting_defaults(TForm1& form) {
  for (const Setting& setting : kSettings) {
    if (!std::holds_alternative<Position>(setting.kind))
      std::visit([&](const auto& kind) { kind.apply_default(form); }, setting.kind);
  }
  for (const Setting& setting : kSettings) {
    if (const auto* position = std::get_if<Position>(&setting.kind))
      position->apply_default(form);
  }
}

// A place is one point the user chose, both axes at once: half of a place that cannot be shown
// is no place the user chose either, so both axes take their default rather than one.
void keep_place_shown(TForm1& form) {
  if (vcl::shows_enough(form.desktop_bounds(), vcl::Screen->monitors()))
    return;
  for (const Setting& setting : kSettings) {
    if (const auto* position = std::get_if<Position>(&setting.kind))
      position->apply_default(form);
  }
}
