#pragma once

#include <cstdint>
#include <optional>
#include <span>

// The XSETTINGS a settings manager publishes in _XSETTINGS_SETTINGS on its window.
namespace vcl::fltk {

// Xft/DPI of the settings in pixels per inch, or none where the list lacks it, says -1 (the
// default) or is cut short or malformed.
std::optional<double> xsettings_dpi(std::span<const std::uint8_t> settings);

}  // namespace vcl::fltk
