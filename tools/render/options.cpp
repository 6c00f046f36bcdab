/*
 * Turns the render tool's command-line arguments into a RenderOptions value, and rejects anything
 * malformed with a UsageError whose message says what that option accepts. parse_render_options
 * walks the arguments once and hands each value to a helper that checks it and converts it to the
 * stored unit: milliseconds, a ClockSize table entry, a bool, screen pixels or pixels per inch.
 * Options that are not given keep the struct defaults, and the time falls back to the caller's
 * now.
 */
#include "options.h"

#include <charconv>

const char* const kRenderUsage =
    "usage: orvelle-render [--time HH:MM:SS] [--size PIXELS|NAME] [--seconds on|off]\n"
    "                      [--time-box on|off] [--dir DIR] [--screen WxH] [--scale FACTOR]\n"
    "                      (--rects | --png FILE | --state)\n";

namespace {

// Accepts only a complete decimal integer, so an empty string, trailing characters such as "12a"
// or an out-of-range value give nullopt.
std::optional<int> parse_int(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty())
    return std::nullopt;
  return value;
}

// Converts a fixed-width HH:MM:SS to milliseconds since midnight, so 01:02:03 gives
// ((1*60+2)*60+3)*1000 = 3723000; hours past 23 and minutes or seconds past 59 are rejected.
std::int32_t parse_time(const std::string& text) {
  if (text.size() == 8 && text[2] == ':' && text[5] == ':') {
    const auto h = parse_int(std::string_view(text).substr(0, 2));
    const auto m = parse_int(std::string_view(text).substr(3, 2));
    const auto s = parse_int(std::string_view(text).substr(6, 2));
    if (h && m && s && *h >= 0 && *h < 24 && *m >= 0 && *m < 60 && *s >= 0 && *s < 60) {
      return ((*h * 60 + *m) * 60 + *s) * 1000;
    }
  }
  throw UsageError("--time wants HH:MM:SS between 00:00:00 and 23:59:59, not '" + text + "'");
}

const ClockSize& parse_size(const std::string& text) {
  std::string pixels;
  std::string names;
  // A size matches by its name or by its pixel count written in decimal, and the table entry
  // itself is returned; the two lists built along the way only feed the error message.
  for (const ClockSize& size : kClockSizes) {
    if (text == size.name || text == std::to_string(size.pixels))
      return size;
    const char* separator = pixels.empty() ? "" : ", ";
    pixels += separator + std::to_string(size.pixels);
    names += separator + std::string(size.name);
  }
  throw UsageError("--size wants " + pixels + " or " + names + ", not '" + text + "'");
}

bool parse_switch(const std::string& option, const std::string& text) {
  if (text == "on")
    return true;
  if (text == "off")
    return false;
  throw UsageError(option + " wants on or off, not '" + text + "'");
}

void parse_screen(const std::string& text, RenderOptions& options) {
  // Splits at the first 'x', so "800x600" gives 800 by 600; both sides must be positive whole
  // numbers.
  const auto x = text.find('x');
  if (x != std::string::npos) {
    const auto width = parse_int(std::string_view(text).substr(0, x));
    const auto height = parse_int(std::string_view(text).substr(x + 1));
    if (width && height && *width > 0 && *height > 0) {
      options.screen_width = *width;
      options.screen_height = *height;
      return;
    }
  }
  throw UsageError("--screen wants WIDTHxHEIGHT in pixels, not '" + text + "'");
}

// The scale a desktop sets: a resolution of a whole number of pixels per inch, 96 at 1.
int parse_scale(const std::string& text) {
  double scale = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), scale);
  // The factor must give a whole number of pixels per inch between 24 and 960, so 1.5 gives 144
  // and is accepted, while 1.3 gives 124.8 and is rejected.
  const double pixels_per_inch = scale * 96;
  if (error == std::errc() && end == text.data() + text.size() && !text.empty() &&
      pixels_per_inch >= 24 && pixels_per_inch <= 960 &&
      pixels_per_inch == static_cast<int>(pixels_per_inch))
    return static_cast<int>(pixels_per_inch);
  throw UsageError("--scale wants a factor between 0.25 and 10 in steps of 1/96 (1.5, 2), not '" +
                   text + "'");
}

}  // namespace

RenderOptions parse_render_options(const std::vector<std::string>& args, std::int32_t now) {
  RenderOptions options;
  options.time_of_day_ms = now;
  int outputs = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    // Fetches the argument after the option and moves i past it, so the loop never reads a value
    // as an option; an option in last place has no value and throws.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size())
        throw UsageError(option + " needs a value");
      return args[++i];
    };
    // A repeated option overwrites the earlier value, and seconds, time_box and dir stay unset
    // unless given.
    if (option == "--time") {
      options.time_of_day_ms = parse_time(value());
    } else if (option == "--size") {
      options.size = &parse_size(value());
    } else if (option == "--seconds") {
      options.seconds = parse_switch(option, value());
    } else if (option == "--time-box") {
      options.time_box = parse_switch(option, value());
    } else if (option == "--dir") {
      options.dir = value();
    } else if (option == "--screen") {
      parse_screen(value(), options);
    } else if (option == "--scale") {
      options.pixels_per_inch = parse_scale(value());
    } else if (option == "--rects") {
      options.output = RenderOptions::Output::kRects;
      ++outputs;
    } else if (option == "--state") {
      options.output = RenderOptions::Output::kState;
      ++outputs;
    } else if (option == "--png") {
      options.output = RenderOptions::Output::kPng;
      options.png_path = value();
      ++outputs;
    } else {
      throw UsageError("unknown option '" + option + "'");
    }
  }
  if (outputs != 1)
    throw UsageError("choose exactly one of --rects, --png FILE and --state");
  return options;
}
