/*
 * Answers the command line before any clock starts. The first argument that is neither exactly
 * --help nor --version is refused with status 2. Otherwise --help returns the usage text,
 * --version returns the version line, and no options leaves the default answer, which starts the
 * clock. The usage is laid out per host system: on Windows each entry is one line, and elsewhere
 * it is wrapped for a 79-column terminal with the meanings starting at column 19.
 */
#include "app/command_line.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace {

constexpr int kUsageErrorStatus = 2;
constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kVersionOption = "--version";

// The name the user typed, without its folder, for the words to repeat it back.
std::string program_name(const std::vector<std::string>& arguments, vcl::HostSystem system) {
  // An empty argument list or an empty first argument falls back to the bare executable name, and
  // so does a path that ends in a separator. On Windows both kinds of slash count as separators.
  const std::string fallback = system == vcl::HostSystem::kWindows ? "orvelle.exe" : "orvelle";
  if (arguments.empty() || arguments.front().empty())
    return fallback;
  const std::string& path = arguments.front();
  const std::size_t slash = path.find_last_of(system == vcl::HostSystem::kWindows ? "\\/" : "/");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.empty() ? fallback : name;
}

// One line of the usage: an option, a variable or a file, and what it is.
struct Entry {
  std::string_view term;
  std::string_view meaning;
};

constexpr std::string_view kAbout =
    "An analogue clock that floats over the desktop, always on top and cut to its own shape. "
    "The left button drags it; the right button opens its menu.";

constexpr Entry kOptions[] = {
    {"--help", "show this text and end"},
    {"--version", "show the program's name and version and end"},
};

constexpr Entry kLinuxEnvironment[] = {
    {"ORVELLE_BACKEND",
     "x11 or wayland runs the clock there or says why it cannot; unset, the native Wayland "
     "program runs where WAYLAND_DISPLAY is set and the compositor offers layer-shell, else "
     "X11"},
    {"WAYLAND_DISPLAY", "the Wayland display of the session"},
    {"DISPLAY", "the X display, for the clock on X11 or XWayland"},
    {"XDG_CONFIG_HOME",
     "holds your settings in orvelle/ov.cnf (~/.config when unset) where the program's folder "
     "is not yours to write"},
};

constexpr Entry kLinuxFiles[] = {
    {"ov.cnf",
     "the settings: beside the program where you may write its folder, else "
     "$XDG_CONFIG_HOME/orvelle/ov.cnf, whose first settings an ov.cnf beside the program gives; "
     "written whenever a menu command changes a setting or a drag drops the clock"},
    {"Ov.hlp", "the help text, beside the program"},
};

constexpr Entry kWindowsEnvironment[] = {
    {"APPDATA",
     "holds your settings in Orvelle\\ov.cnf where the program's folder is not yours to write "
     "(Program Files)"},
};

constexpr Entry kWindowsFiles[] = {
    {"ov.cnf",
     "the settings: beside orvelle.exe where you may write its folder, else "
     "%APPDATA%\\Orvelle\\ov.cnf; written whenever a menu command changes a setting or a drag "
     "drops the clock"},
    {"Ov.hlp", "the help text, beside orvelle.exe"},
};

// A terminal shows the text as it is written: lines of at most kTerminalWidth characters,
// meanings in a column of their own. A message box wraps its text itself in a proportional
// font, where columns of blanks do not line up, so there each entry is one line.
constexpr std::size_t kTerminalWidth = 79;
constexpr std::size_t kMeaningColumn = 19;

// Breaks text at blanks so that the first line fits within first_width and every later line fits
// within kTerminalWidth minus indent, with each later line starting with indent blanks. The result
// always ends in a newline. For example, with first_width 60 and indent 19, every line holds at
// most 60 characters.
std::string wrapped(std::string_view text, std::size_t first_width, std::size_t indent) {
  std::string lines;
  std::size_t room = first_width;
  while (text.size() > room) {
    std::size_t cut = text.rfind(' ', room);
    // When no blank lies within the room, the text is cut at the first blank beyond it, so a long
    // word stays whole and its line runs over.
    if (cut == std::string_view::npos || cut == 0)
      cut = text.find(' ');
    // When no blank is left at all, the rest of the text stays on one line.
    if (cut == std::string_view::npos)
      break;
    lines.append(text.substr(0, cut)).append("\n").append(indent, ' ');
    text.remove_prefix(cut + 1);
    // Only the first line shares its row with the term; every later line gets the full width after
    // the indent.
    room = kTerminalWidth - indent;
  }
  return lines.append(text).append("\n");
}

using Entries = std::span<const Entry>;

std::string section(std::string_view title, Entries entries, vcl::HostSystem system) {
  std::string text = std::string(title) + ":\n";
  for (const Entry& entry : entries) {
    if (system == vcl::HostSystem::kWindows) {
      text.append(entry.term).append(": ").append(entry.meaning).append("\n");
      continue;
    }
    std::string line = "  " + std::string(entry.term);
    // Pads the line to column 19, always with at least one blank. For example, "  --help" is 8
    // characters long and gets 11 blanks, while "  ORVELLE_BACKEND" is 17 long and gets 2.
    line.append(kMeaningColumn - std::min(line.size(), kMeaningColumn - 1), ' ');
    text += line + wrapped(entry.meaning, kTerminalWidth - line.size(), line.size());
  }
  return text;
}

std::string usage(const std::string& name, vcl::HostSystem system) {
  const bool windows = system == vcl::HostSystem::kWindows;
  // On a terminal the description is wrapped at the full width with no indent; a message box gets
  // it as a single line.
  const std::string about =
      windows ? std::string(kAbout) + "\n" : wrapped(kAbout, kTerminalWidth, 0);
  return "Usage: " + name + " [--help | --version]\n\n" + about + "\n" +
         section("Options", kOptions, system) + "\n" +
         section("Environment", windows ? Entries(kWindowsEnvironment) : Entries(kLinuxEnvironment),
                 system) +
         "\n" + section("Files", windows ? Entries(kWindowsFiles) : Entries(kLinuxFiles), system);
}

}  // namespace

CommandLineAnswer read_command_line(const std::vector<std::string>& arguments,
                                    vcl::HostSystem system) {
  const std::string name = program_name(arguments, system);
  // Skips the program's own name. An empty argument list leaves an empty range of options.
  const auto options = arguments.empty() ? arguments.end() : arguments.begin() + 1;
  const auto unknown = std::find_if(options, arguments.end(), [](const std::string& argument) {
    return argument != kHelpOption && argument != kVersionOption;
  });
  if (unknown != arguments.end()) {
    return {.start_clock = false,
            .text = name + ": unknown option '" + *unknown + "'\nTry '" + name +
                    " --help' for the options it takes.\n",
            .is_error = true,
            .exit_code = kUsageErrorStatus};
  }
  // Help is checked before version, so when both are given the answer is the usage.
  if (std::find(options, arguments.end(), kHelpOption) != arguments.end())
    return {.start_clock = false, .text = usage(name, system)};
  if (std::find(options, arguments.end(), kVersionOption) != arguments.end())
    return {.start_clock = false, .text = std::string("Orvelle ") + ORVELLE_VERSION + "\n"};
  return {};
}
