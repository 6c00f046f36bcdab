#pragma once

#include <optional>
#include <string>

#include "rtl/file_identity.h"
#include "rtl/native_file.h"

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
  // A folder on the way to the user's settings folder through which someone else could swap
  // the file for one of the user's own files: while there is one, the user's file is neither
  // read nor saved.
  std::optional<std::string> open_to_others;
  // In the user's settings folder only the user puts a link; one there is refused rather than
  // followed. The file beside the program is written through a link to its target.
  rtl::Links links = rtl::Links::kFollowed;
};

// Decided afresh at each call, as the reader and the writer each build their path.
ConfigFiles config_files();

// The file the start found but did not read to its end (a read that failed, a header it does not
// know, a value that stopped the reading, lines after the end of the data, data beyond the
// reader's limit), as the start found it. The first save over it keeps it as "<file>.old" rather
// than overwriting it blind, as long as it is still that file; after that the file holds what the
// clock wrote and is read no more in this run.
struct UnreadConfig {
  std::string path;
  std::optional<rtl::FileIdentity> identity;
};
const std::optional<UnreadConfig>& unread_config();
void set_unread_config(std::optional<UnreadConfig> unread);

inline constexpr const char* kConfigHeader = "Orvelle config file.";
