#pragma once

#include <optional>
#include <string>

// Where the settings of the user who runs the clock live. "ov.cnf" in the executable's folder,
// whatever the working directory, wherever this user may save there (a portable copy, a build
// tree, an install of their own). Otherwise (an install for everyone) each user has a file of
// their own in the system's place for settings, and the file beside the executable, where an
// administrator may have put one, gives the settings until the user's own file exists.
struct ConfigFiles {
  // What every save writes.
  std::string saved;
  // What the start reads.
  std::string read;
  // Whether `saved` lies in the user's settings folder, which the first save creates.
  bool in_user_folder = false;
};

// Decided afresh at each call, as the reader and the writer each build their path.
ConfigFiles config_files();

// The file the start found but did not read to its end (a read that failed, a header it does not
// know, a value that stopped the reading, data beyond the reader's limit), if any. The first save
// over it keeps it as "<file>.old" rather than overwriting it blind; after that the file holds
// what the clock wrote and is read no more in this run.
const std::optional<std::string>& unread_config();
void set_unread_config(std::optional<std::string> path);

inline constexpr const char* kConfigHeader = "Orvelle config file.";
