#include "settings/config_file.h"

#include <utility>

#include "rtl/files.h"
#include "rtl/folders.h"
#include "rtl/native_file.h"

namespace {

constexpr const char* kConfigName = "ov.cnf";

std::optional<UnreadConfig> unread_file;

// A folder that takes no new file still lets the user save a file there that is theirs to write.
bool user_may_save_at(const std::string& path) {
  return rtl::folder_takes_new_files(rtl::extract_file_path(path)) || rtl::may_write_file(path);
}

}  // namespace

ConfigFiles config_files() {
  const std::string beside_program = rtl::extract_file_path(rtl::executable_path()) + kConfigName;
  if (user_may_save_at(beside_program))
    return {beside_program, beside_program, false};
  const auto user_folder = rtl::user_settings_folder("Orvelle");
  // Without a place of the user's own, a save fails beside the program as it always has.
  if (!user_folder)
    return {beside_program, beside_program, false};
  const std::string users_own = *user_folder + kConfigName;
  if (auto open_to_others = rtl::folder_open_to_others(*user_folder))
    return {users_own, beside_program, true, std::move(open_to_others), rtl::Links::kRefused};
  return {users_own, rtl::file_exists(users_own) ? users_own : beside_program, true, std::nullopt,
          rtl::Links::kRefused};
}

const std::optional<UnreadConfig>& unread_config() {
  return unread_file;
}

void set_unread_config(std::optional<UnreadConfig> unread) {
  unread_file = std::move(unread);
}
