#pragma once

#include <array>
#include <string_view>

#include "app/unit1.h"

// The sizes the menu offers, smallest first: the name the settings file spells, the menu item
// that stands for it and the window's side in pixels.
struct ClockSize {
  std::string_view name;
  vcl::TMenuItem* TForm1::*item;
  int pixels;
};

inline constexpr std::array<ClockSize, 5> kClockSizes{{{"Tiny", &TForm1::Tiny1, 100},
                                                       {"Small", &TForm1::Small1, 137},
                                                       {"Medium", &TForm1::Medium1, 174},
                                                       {"Large", &TForm1::Large1, 213},
                                                       {"Huge", &TForm1::Huge1, 250}}};

// The size the settings file calls `name`, or none; names are case-sensitive.
constexpr const ClockSize* find_clock_size(std::string_view name) {
  for (const ClockSize& size : kClockSizes) {
    if (size.name == name)
      return &size;
  }
  return nullptr;
}

// Checks the size's item and gives the window its side at the screen's scale; the top-left corner
// stays where it is, as the place read at start is judged at the size it goes with. Nothing is
// saved or redrawn.
void select_clock_size(TForm1& form, const ClockSize& size);

// The size chosen while the clock runs: as select_clock_size, but the clock stays wholly on the
// monitor it stands on, moved only where its top-left corner would put it off that monitor.
void change_clock_size(TForm1& form, const ClockSize& size);

// After the screen's scale changed: the checked size again at the new scale, kept on its monitor,
// its shape and its face rebuilt. Nothing is saved, as the size name is unchanged; a place it had
// to move to reaches the file with the next save, as any move does.
void follow_screen_scale(TForm1& form);
