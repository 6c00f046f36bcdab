#include <cerrno>
#include <string>

#include "app/unit1.h"
#include "rtl/exceptions.h"
#include "rtl/file_error_hint.h"
#include "rtl/files.h"
#include "rtl/folders.h"
#include "rtl/io_error.h"
#include "rtl/text_file.h"
#include "settings/config_file.h"
#include "settings/settings_table.h"

namespace {

// Someone else could swap the settings file there for a link to one of the user's own files,
// which the save would then overwrite.
void refuse_folder_open_to_others(const std::optional<std::string>& folder) {
  if (!folder)
    return;
  rtl::EInOutError refusal(rtl::io_error_code(EACCES));
  refusal.add_context("", "The folder " + *folder +
                              " belongs to another user or others may write to it, so the "
                              "settings are not saved: make it yours alone (chown, chmod go-w).");
  throw refusal;
}

void tell_what_became_of_the_unread_file(const std::string& path, const rtl::TextFileWriter& file) {
  // The save itself went well, so this is news rather than an error.
  if (!file.kept_old_file().empty()) {
    vcl::Application->show_notice("the settings file " + path +
                                  " was not read to its end at start; its old contents are kept "
                                  "in " +
                                  file.kept_old_file());
  } else if (file.old_file_changed()) {
    vcl::Application->show_notice(
        "the settings file " + path +
        " was not read to its end at start, but another program has changed it since; this save "
        "replaced that program's file and left " +
        path + ".old as it was");
  }
}

}  // namespace

// The writer replaces the file whole, so a failure at any point leaves the old settings in place.
// The place written is where the window stands, which the desktop may have changed from the one
// asked for.
void TForm1::SaveConfig() {
  settle_place();
  const ConfigFiles files = config_files();
  const std::optional<UnreadConfig> unread = unread_config();
  const bool over_unread_file = unread && unread->path == files.saved;
  rtl::with_file_context("while saving the settings to " + files.saved, files.saved, [&] {
    if (files.in_user_folder) {
      refuse_folder_open_to_others(files.open_to_others);
      const std::string folder = rtl::extract_file_path(files.saved);
      rtl::create_private_folders(folder);
      // Another user may have made a folder on the way meanwhile.
      refuse_folder_open_to_others(rtl::folder_open_to_others(folder));
    }
    rtl::TextFileWriter file(
        files.saved, {.old_file = over_unread_file ? rtl::TextFileWriter::OldFile::kKept
                                                   : rtl::TextFileWriter::OldFile::kReplaced,
                      .kept_only_if = over_unread_file ? unread->identity : std::nullopt,
                      .links = files.links});
    file.write_line(kConfigHeader);
    for (const Setting& setting : kSettings)
      file.write_line(std::string(setting.key) + ' ' + setting_text(*this, setting));
    file.Close();
    if (over_unread_file) {
      set_unread_config(std::nullopt);
      tell_what_became_of_the_unread_file(files.saved, file);
    }
  });
}
