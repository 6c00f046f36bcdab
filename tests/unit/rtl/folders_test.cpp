/*
 * Checks the folder helpers behind the settings location. user_settings_folder picks a path from
 * XDG_CONFIG_HOME and HOME, folder_takes_new_files and may_write_file check permissions, and
 * create_private_folders makes the missing levels. folder_open_to_others reports the first folder
 * on the way up that someone else could change. Environment variables are set per case through
 * EnvironmentVariable, and each test builds its files inside a TempFolder.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "rtl/exceptions.h"
#include "rtl/folders.h"
#include "rtl/native_file.h"
#include "support/environment_variable.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace rtl {
namespace {

using orvelle_test::EnvironmentVariable;
using orvelle_test::TempFolder;
using orvelle_test::write_file;

// Returns the permission and special bits (mask 07777) of path, following links. When stat fails
// it returns 0, so a missing folder reads as 0.
mode_t permissions_of(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(UserSettingsFolder, FollowsTheXdgBaseDirectoryRules) {
  // The password entry's home directory is the fallback whenever HOME is unset or not absolute.
  const std::string own_home = ::getpwuid(::geteuid())->pw_dir;
  struct Case {
    const char* name;
    std::optional<std::string> config_home;
    std::optional<std::string> home;
    std::string folder;
  };
  // XDG_CONFIG_HOME is used only when it is absolute, with the lowercased program name and a
  // single trailing slash appended. Otherwise the folder lies under HOME's .config: "/home/u"
  // gives "/home/u/.config/orvelle/".
  const Case cases[] = {
      {"config home", "/cfg", "/home/u", "/cfg/orvelle/"},
      {"config home with a trailing slash", "/cfg/", "/home/u", "/cfg/orvelle/"},
      {"config home at the root", "/", "/home/u", "/orvelle/"},
      {"no config home", std::nullopt, "/home/u", "/home/u/.config/orvelle/"},
      {"empty config home", "", "/home/u", "/home/u/.config/orvelle/"},
      {"relative config home", "cfg", "/home/u", "/home/u/.config/orvelle/"},
      {"no home either: the user's entry", std::nullopt, std::nullopt,
       own_home + "/.config/orvelle/"},
      {"relative home: the user's entry", std::nullopt, "u", own_home + "/.config/orvelle/"},
  };
  for (const auto& [name, config_home, home, folder] : cases) {
    SCOPED_TRACE(name);
    // nullopt stands for an unset variable, as the case names say.
    const EnvironmentVariable config_home_variable("XDG_CONFIG_HOME", config_home);
    const EnvironmentVariable home_variable("HOME", home);
    EXPECT_EQ(user_settings_folder("Orvelle"), folder);
  }
}

// Root may write anywhere, so a folder without write permission is read-only for everyone, as a
// file is.
TEST(FolderTakesNewFiles, FollowsTheFoldersPermissions) {
  TempFolder folder;
  write_file(folder.file("file"), "");
  // mkdir applies the umask and chmod does not, so each folder is made first and then given its
  // exact mode.
  for (const auto& [name, mode] :
       {std::pair{"open", 0755}, std::pair{"closed", 0555}, std::pair{"owners", 0200}}) {
    ASSERT_EQ(::mkdir(folder.file(name).c_str(), 0700), 0);
    ASSERT_EQ(::chmod(folder.file(name).c_str(), static_cast<mode_t>(mode)), 0);
  }
  struct Case {
    const char* name;
    bool takes;
  };
  // A trailing slash makes no difference, and a plain file or a missing path takes nothing.
  // "owners" has write permission but no search permission, so it takes new files only when the
  // test runs as root.
  const Case cases[] = {
      {"open/", true}, {"open", true},     {"closed/", false},
      {"file", false}, {"missing", false}, {"owners/", ::geteuid() == 0},
  };
  for (const auto& [name, takes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(folder_takes_new_files(folder.file(name)), takes);
  }
}

TEST(MayWriteFile, FollowsTheFilesPermissions) {
  TempFolder folder;
  write_file(folder.file("writable"), "");
  write_file(folder.file("read-only"), "");
  ASSERT_EQ(::chmod(folder.file("read-only").c_str(), 0444), 0);
  ASSERT_EQ(::symlink("writable", folder.file("link").c_str()), 0);
  ASSERT_EQ(::mkdir(folder.file("folder").c_str(), 0755), 0);
  // A link is judged by its target. A folder or a missing path never counts as a writable file.
  EXPECT_TRUE(may_write_file(folder.file("writable")));
  EXPECT_TRUE(may_write_file(folder.file("link")));
  EXPECT_FALSE(may_write_file(folder.file("read-only")));
  EXPECT_FALSE(may_write_file(folder.file("folder")));
  EXPECT_FALSE(may_write_file(folder.file("missing")));
}

TEST(CreatePrivateFolders, MakesTheMissingOnesForTheUserAlone) {
  TempFolder folder;
  ASSERT_EQ(::mkdir(folder.file("home").c_str(), 0755), 0);
  // Only the missing levels are made, each with mode 0700, and the existing home keeps its 0755. A
  // trailing slash is accepted.
  create_private_folders(folder.file("home/.config/orvelle/"));
  EXPECT_EQ(permissions_of(folder.file("home")), 0755u);
  EXPECT_EQ(permissions_of(folder.file("home/.config")), 0700u);
  EXPECT_EQ(permissions_of(folder.file("home/.config/orvelle")), 0700u);
  // Once there, nothing changes.
  ASSERT_EQ(::chmod(folder.file("home/.config").c_str(), 0750), 0);
  // A second call, this time without the slash, leaves the modes of existing folders alone.
  create_private_folders(folder.file("home/.config/orvelle"));
  EXPECT_EQ(permissions_of(folder.file("home/.config")), 0750u);
}

TEST(CreatePrivateFolders, FailuresCarryTheirCodes) {
  TempFolder folder;
  write_file(folder.file("file"), "");
  ASSERT_EQ(::mkdir(folder.file("closed").c_str(), 0555), 0);
  struct Case {
    const char* name;
    int code;
  };
  // A plain file in the way gives code 3 whether it sits above the wanted folder or at it. A
  // parent without write permission gives code 5.
  const Case cases[] = {{"file/orvelle/", 3}, {"file", 3}, {"closed/orvelle/", 5}};
  for (const auto& [name, code] : cases) {
    SCOPED_TRACE(name);
    try {
      create_private_folders(folder.file(name));
      ADD_FAILURE() << "created";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.ErrorCode(), code);
    }
  }
  // The failed creation leaves no partial folder behind.
  EXPECT_FALSE(std::filesystem::exists(folder.file("closed/orvelle")));
}

// The settings folder is the user's only where nobody else could swap what lies in it: every
// folder from it up to the home (or, outside the home, up to the root) belongs to the user or to
// root and only its owner writes to it; above the settings folder itself, a sticky folder that
// everybody writes to is safe too.
TEST(FolderOpenToOthers, NamesTheFirstFolderSomeoneElseCouldChange) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "folders of another user need root to make";
  constexpr uid_t kSomeoneElse = 54321;
  struct Case {
    const char* name;
    // The mode and owner of "home", "home/.config" and "home/.config/orvelle"; no mode: missing.
    std::optional<mode_t> home_mode, config_mode, settings_mode;
    uid_t config_owner;
    std::optional<std::string> open;
  };
  // Only .config's owner varies by row. Rows with a foreign owner or group write on .config report
  // .config, even when the settings folder is missing. World write on home reports home, and the
  // sticky bit excuses world write only above the settings folder.
  const Case cases[] = {
      {"all the user's own", 0755, 0755, 0700, 0, std::nullopt},
      {"settings folder not made yet", 0755, 0700, std::nullopt, 0, std::nullopt},
      {"parent belongs to someone else", 0755, 0755, 0700, kSomeoneElse, "home/.config/"},
      {"parent of a missing folder belongs to someone else", 0755, 0755, std::nullopt, kSomeoneElse,
       "home/.config/"},
      {"parent open to the group", 0755, 0775, 0700, 0, "home/.config/"},
      {"home open to everybody", 0777, 0755, 0700, 0, "home/"},
      {"sticky parent open to everybody", 0755, 01777, 0700, 0, std::nullopt},
      {"sticky settings folder open to everybody", 0755, 0755, 01777, 0, "home/.config/orvelle/"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // A fresh tree for each row keeps one row's modes and owners from reaching the next.
    TempFolder folder;
    const EnvironmentVariable home("HOME", folder.file("home"));
    const std::pair<const char*, std::optional<mode_t>> folders[] = {
        {"home", row.home_mode},
        {"home/.config", row.config_mode},
        {"home/.config/orvelle", row.settings_mode}};
    for (const auto& [name, mode] : folders) {
      if (!mode)
        continue;
      // chmod after mkdir sets the exact mode, sticky bit included, whatever the umask is.
      ASSERT_EQ(::mkdir(folder.file(name).c_str(), 0700), 0);
      ASSERT_EQ(::chmod(folder.file(name).c_str(), *mode), 0);
    }
    // Ownership is set on every row, so rows with owner 0 give .config back to root, which owns
    // the rest of the tree.
    ASSERT_EQ(::chown(folder.file("home/.config").c_str(), row.config_owner, 0), 0);
    const std::optional<std::string> open =
        folder_open_to_others(folder.file("home/.config/orvelle/"));
    // The expected answer is the full path of the reported folder with its trailing slash, or
    // nullopt when no folder is open to others.
    EXPECT_EQ(open, row.open ? std::optional(folder.file(*row.open)) : std::nullopt);
  }
}

// Outside the home the way runs up to the root, where a folder open to everybody without the
// sticky bit lets anybody swap the folders beneath it.
TEST(FolderOpenToOthers, OutsideTheHomeLooksUpToTheRoot) {
  // HOME points into the temp folder, but the settings path lies outside it, so the walk continues
  // up to the root.
  TempFolder folder;
  const EnvironmentVariable home("HOME", folder.file("home"));
  ASSERT_EQ(::mkdir(folder.file("shared").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(folder.file("shared/xdg").c_str(), 0700), 0);
  // Before any change, no folder on the way up, the temp folder's own parents included, is
  // reported.
  EXPECT_EQ(folder_open_to_others(folder.file("shared/xdg/orvelle/")), std::nullopt);
  // Opening the temp folder to everybody without the sticky bit makes it the reported folder,
  // given with a trailing slash.
  ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
  EXPECT_EQ(folder_open_to_others(folder.file("shared/xdg/orvelle/")), folder.path() + "/");
}

}  // namespace
}  // namespace rtl
