#include <string>

#include "app/unit1.h"
#include "rtl/files.h"
#include "rtl/folders.h"
#include "rtl/text_file.h"
#include "settings/config_file.h"
#include "settings/settings_table.h"

// The writer replaces the file whole, so a failure at any point leaves the old settings in place.
// The place written is where the window stands, which the desktop may have changed from the one
// asked for.
void TForm1::SaveConfig() {
  settle_place();
  const ConfigFiles files = config_files();
  if (files.in_user_folder)
    rtl::create_private_folders(rtl::extract_file_path(files.saved));
  const bool over_unread_file = unread_config() == files.saved;
  rtl::TextFileWriter file(files.saved, over_unread_file ? rtl::TextFileWriter::OldFile::kKept
                                                         : rtl::TextFileWriter::OldFile::kReplaced);
  file.write_line(kConfigHeader);
  for (const Setting& setting : kSettings)
    file.write_line(std::string(setting.key) + ' ' + setting_text(*this, setting));
  file.Close();
  if (over_unread_file) {
    set_unread_config(std::nullopt);
    // The save itself went well, so this is news rather than an error.
    if (!file.kept_old_file().empty()) {
      vcl::Application->show_notice(
          "the settings file " + files.saved +
          " was not read to its end at start; its old contents are kept in " +
          file.kept_old_file());
    }
  }
}
