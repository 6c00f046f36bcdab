#include <string>

#include "app/unit1.h"
#include "rtl/file_error_hint.h"
#include "rtl/files.h"
#include "rtl/text_file.h"
#include "settings/config_file.h"
#include "settings/settings_table.h"
#include "settings/words.h"

namespace {

// The word splitter serves lines of up to this many characters; longer ones are skipped like any
// line without two words. A file this program writes holds about 120 bytes; reading stops after
// a mebibyte, so an enormous or endless file at the path cannot stall the start.
constexpr rtl::TextLimits kSettingsLimits{.longest_line = 254, .most_data = 1 << 20};

}  // namespace

void TForm1::LoadConfig() {
  const ConfigFiles files = config_files();
  const std::string& path = files.read;
  set_unread_config(std::nullopt);
  if (!rtl::file_exists(path))
    return;
  // Whatever ends the reading early, a failure included, leaves the file marked, as it is now.
  set_unread_config(UnreadConfig{path, rtl::identity_of(path)});
  rtl::with_file_context("while reading the settings from " + path, path, [&] {
    rtl::TextFileReader file(path, kSettingsLimits,
                             path == files.saved ? files.links : rtl::Links::kFollowed);
    if (file.eof()) {
      file.Close();
      set_unread_config(std::nullopt);
      return;
    }
    std::string line = file.read_line();
    if (line != kConfigHeader) {
      file.Close();
      return;
    }
    // An empty line ends the settings; a line of blanks does not. A "Size" line may follow the
    // place, so the place is checked only once the reading ends, however it ends.
    try {
      while (!file.eof() && !line.empty()) {
        line = file.read_line();
        if (file.last_line_cut() || WordCount(line) != 2)
          continue;
        if (const Setting* setting = find_setting(GetWord(line, 1)))
          apply_setting(*this, *setting, GetWord(line, 2));
      }
    } catch (...) {
      keep_place_shown(*this);
      throw;
    }
    keep_place_shown(*this);
    // Whatever the user wrote after an empty line or a Ctrl-Z was never read, so it counts as
    // unread as much as data beyond the limit.
    const bool read_to_its_end = file.eof() && !file.data_cut() && !file.text_after_end_mark();
    file.Close();
    if (read_to_its_end)
      set_unread_config(std::nullopt);
  });
}
