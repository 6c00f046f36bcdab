#include "app/command_line.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int kUsageErrorStatus = 2;
constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kVersionOption = "--version";

// The name the user typed, without its folder, for the words to repeat it back.
std::string program_name(const std::vector<std::string>& arguments, vcl::HostSystem system) {
  const std::string fallback = system == vcl::HostSystem::kWindows ? "orvelle.exe" : "orvelle";
  if (arguments.empty() || arguments.front().empty())
    return fallback;
  const std::string& path = arguments.front();
  const std::size_t slash = path.find_last_of(system == vcl::HostSystem::kWindows ? "\\/" : "/");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.empty() ? fallback : name;
}

std::string environment_and_files(vcl::HostSystem system) {
  if (system == vcl::HostSystem::kWindows) {
    return "Environment:\n"
           "  APPDATA          holds your settings in Orvelle\\ov.cnf where the program's\n"
           "                   folder is not yours to write (Program Files)\n"
           "\n"
           "Files:\n"
           "  ov.cnf           the settings: beside orvelle.exe where you may write its\n"
           "                   folder, else %APPDATA%\\Orvelle\\ov.cnf; written whenever a\n"
           "                   menu command changes a setting or a drag drops the clock\n"
           "  Ov.hlp           the help text, beside orvelle.exe\n";
  }
  return "Environment:\n"
         "  ORVELLE_BACKEND  x11 or wayland runs the clock there or says why it cannot;\n"
         "                   unset, the native Wayland program runs where WAYLAND_DISPLAY\n"
         "                   is set and the compositor offers layer-shell, else X11\n"
         "  WAYLAND_DISPLAY  the Wayland display of the session\n"
         "  DISPLAY          the X display, for the clock on X11 or XWayland\n"
         "  XDG_CONFIG_HOME  holds your settings in orvelle/ov.cnf (~/.config when unset)\n"
         "                   where the program's folder is not yours to write\n"
         "\n"
         "Files:\n"
         "  ov.cnf           the settings: beside the program where you may write its\n"
         "                   folder, else $XDG_CONFIG_HOME/orvelle/ov.cnf, whose first\n"
         "                   settings an ov.cnf beside the program gives; written whenever\n"
         "                   a menu command changes a setting or a drag drops the clock\n"
         "  Ov.hlp           the help text, beside the program\n";
}

std::string usage(const std::string& name, vcl::HostSystem system) {
  return "Usage: " + name +
         " [--help | --version]\n"
         "\n"
         "An analogue clock that floats over the desktop, always on top and cut to its\n"
         "own shape. The left button drags it; the right button opens its menu.\n"
         "\n"
         "Options:\n"
         "  --help           show this text and end\n"
         "  --version        show the program's name and version and end\n"
         "\n" +
         environment_and_files(system);
}

}  // namespace

CommandLineAnswer read_command_line(const std::vector<std::string>& arguments,
                                    vcl::HostSystem system) {
  const std::string name = program_name(arguments, system);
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
  if (std::find(options, arguments.end(), kHelpOption) != arguments.end())
    return {.start_clock = false, .text = usage(name, system)};
  if (std::find(options, arguments.end(), kVersionOption) != arguments.end())
    return {.start_clock = false, .text = std::string("Orvelle ") + ORVELLE_VERSION + "\n"};
  return {};
}
