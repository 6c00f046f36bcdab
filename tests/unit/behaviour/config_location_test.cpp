#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/bounded_child.h"
#include "support/clock_test.h"
#include "support/throw_away_user.h"

namespace orvelle_test {
namespace {

using orvelle_test::PrintTo;
using Names = std::vector<std::string>;

const std::string kHeader = "Orvelle config file.\r\n";

std::string settings_at(int left) {
  return kHeader + "OffX " + std::to_string(left) + "\r\n";
}

// Every file and folder under `root`, by its path below it, sorted.
Names tree_of(const std::string& root, std::filesystem::file_type type) {
  Names names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.symlink_status().type() == type)
      names.push_back(std::filesystem::relative(entry.path(), root).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

mode_t permissions_of(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The working folder for the life of this object, so that a relative path the clock should not
// take would land inside the test's folder, where the test sees it.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& path) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(path);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
  ~WorkingFolder() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

// The program installed in "app" of the test's folder, the user's home in "home". An install for
// everyone is a folder without write permission, which root too takes as read-only, and a file
// an administrator left there has none either.
class ConfigLocationTest : public ClockTest {
 protected:
  ConfigLocationTest() {
    std::filesystem::create_directory(app());
    std::filesystem::create_directory(folder_.file("home"));
    desktop_.set_executable_path(app() + "/orvelle");
  }

  std::string app() const { return folder_.file("app"); }
  std::string beside_program() const { return app() + "/ov.cnf"; }
  std::string in_home(const std::string& home) const {
    return folder_.file(home + "/.config/orvelle/ov.cnf");
  }
  static void plant(const std::string& path, const std::string& contents, mode_t mode) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    write_file(path, contents);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  }
  void install_for_everyone() const { ASSERT_EQ(::chmod(app().c_str(), 0555), 0); }
};

enum class ConfigHome { kUnset, kEmpty, kRelative, kAbsolute };

struct LocationCase {
  const char* name;
  bool installed_for_everyone;
  // "ov.cnf" beside the program, holding this left edge, with these permissions.
  std::optional<int> beside_program;
  mode_t beside_program_mode;
  ConfigHome config_home;
  // The user's own file, holding this left edge.
  std::optional<int> users_own;
  // Where the clock stands after the start, and the file (below the test's folder) a save writes.
  int left;
  const char* saved;
};

class ConfigLocationTableTest : public ConfigLocationTest,
                                public ::testing::WithParamInterface<LocationCase> {
 protected:
  std::optional<std::string> config_home() const {
    switch (GetParam().config_home) {
      case ConfigHome::kUnset:
        return std::nullopt;
      case ConfigHome::kEmpty:
        return "";
      case ConfigHome::kRelative:
        return "xdg";
      case ConfigHome::kAbsolute:
        return folder_.file("xdg");
    }
    return std::nullopt;
  }
  std::string users_own() const {
    return GetParam().config_home == ConfigHome::kAbsolute ? folder_.file("xdg/orvelle/ov.cnf")
                                                           : in_home("home");
  }
};

// The start reads the user's own file, else the one beside the program; a save writes the
// user's file wherever the program's folder is not theirs, makes its folders for them alone, and
// leaves every other file as it was.
TEST_P(ConfigLocationTableTest, StartReadsAndSaveWritesTheUsersPlace) {
  const LocationCase& row = GetParam();
  config_home_.set(config_home());
  if (row.beside_program)
    plant(beside_program(), settings_at(*row.beside_program), row.beside_program_mode);
  if (row.users_own)
    plant(users_own(), settings_at(*row.users_own), 0644);
  if (row.installed_for_everyone)
    install_for_everyone();
  const Names files_before = tree_of(folder_.path(), std::filesystem::file_type::regular);
  const Names folders_before = tree_of(folder_.path(), std::filesystem::file_type::directory);
  const WorkingFolder working_folder(folder_.path());

  run_clock([&] {
    EXPECT_EQ(Form1->Left(), row.left);
    choose(Form1->Showtime1);
    EXPECT_EQ(message_texts(), Names{});
  });

  const std::string saved = folder_.file(row.saved);
  EXPECT_EQ(read_file(saved), (Settings{.left = row.left, .show_time = true}.bytes()));
  if (row.beside_program && saved != beside_program())
    EXPECT_EQ(read_file(beside_program()), settings_at(*row.beside_program));
  if (row.users_own && saved != users_own())
    EXPECT_EQ(read_file(users_own()), settings_at(*row.users_own));
  Names files = files_before;
  files.push_back(row.saved);
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  EXPECT_EQ(tree_of(folder_.path(), std::filesystem::file_type::regular), files);
  for (const auto& folder : tree_of(folder_.path(), std::filesystem::file_type::directory)) {
    if (std::find(folders_before.begin(), folders_before.end(), folder) == folders_before.end())
      EXPECT_EQ(permissions_of(folder_.file(folder)), 0700u) << folder;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, ConfigLocationTableTest,
    ::testing::Values(
        LocationCase{"WritableFolderKeepsTheFileBesideTheProgram", false, std::nullopt, 0,
                     ConfigHome::kUnset, std::nullopt, 887, "app/ov.cnf"},
        LocationCase{"WritableFolderWinsOverTheUsersOwnFile", false, 10, 0644, ConfigHome::kUnset,
                     20, 10, "app/ov.cnf"},
        LocationCase{"InstallWithoutSharedFile", true, std::nullopt, 0, ConfigHome::kUnset,
                     std::nullopt, 887, "home/.config/orvelle/ov.cnf"},
        LocationCase{"SharedFileGivesTheSettingsUntilTheUserHasOne", true, 10, 0444,
                     ConfigHome::kUnset, std::nullopt, 10, "home/.config/orvelle/ov.cnf"},
        LocationCase{"UsersOwnFileWinsOverTheSharedOne", true, 10, 0444, ConfigHome::kUnset, 20, 20,
                     "home/.config/orvelle/ov.cnf"},
        LocationCase{"FileTheUserMayWriteInAReadOnlyFolderStaysTheirs", true, 10, 0644,
                     ConfigHome::kUnset, 20, 10, "app/ov.cnf"},
        LocationCase{"AbsoluteConfigHomeIsTheUsersPlace", true, 10, 0444, ConfigHome::kAbsolute,
                     std::nullopt, 10, "xdg/orvelle/ov.cnf"},
        LocationCase{"UsersOwnFileInTheConfigHome", true, 10, 0444, ConfigHome::kAbsolute, 20, 20,
                     "xdg/orvelle/ov.cnf"},
        LocationCase{"EmptyConfigHomeCountsAsUnset", true, 10, 0444, ConfigHome::kEmpty,
                     std::nullopt, 10, "home/.config/orvelle/ov.cnf"},
        LocationCase{"RelativeConfigHomeCountsAsUnset", true, 10, 0444, ConfigHome::kRelative,
                     std::nullopt, 10, "home/.config/orvelle/ov.cnf"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two users of one install in turn: each start finds what that user saved last, and the shared
// file gives only the first start of each.
TEST_F(ConfigLocationTest, TwoUsersOfOneInstallKeepSeparateSettings) {
  plant(beside_program(), settings_at(10), 0444);
  install_for_everyone();
  auto run_as = [&](const std::string& home, auto session) {
    home_.set(folder_.file(home));
    run_clock(session);
  };
  run_as("first", [&] {
    EXPECT_EQ(Form1->Width(), 137);
    choose(Form1->Huge1);
  });
  run_as("second", [&] {
    EXPECT_EQ(Form1->Left(), 10);
    EXPECT_EQ(Form1->Width(), 137);
    choose(Form1->Tiny1);
  });
  run_as("first", [&] { EXPECT_EQ(Form1->Width(), 250); });
  run_as("second", [&] { EXPECT_EQ(Form1->Width(), 100); });
  EXPECT_EQ(read_file(in_home("first")), (Settings{.left = 10, .size = "Huge"}.bytes()));
  EXPECT_EQ(read_file(in_home("second")), (Settings{.left = 10, .size = "Tiny"}.bytes()));
  EXPECT_EQ(read_file(beside_program()), settings_at(10));
}

// A home the user may not write makes their save fail as one beside the program did, and nothing
// is left anywhere.
TEST_F(ConfigLocationTest, UnwritableHomeGetsTheSaveError) {
  install_for_everyone();
  ASSERT_EQ(::chmod(folder_.file("home").c_str(), 0555), 0);
  run_clock([&] {
    choose(Form1->Showtime1);
    EXPECT_EQ(message_texts(), naming({"File access denied.\nwhile saving the settings to "
                                       "{settings}\nYou may not write to the folder " +
                                       folder_.file("home/") + "."},
                                      in_home("home")));
    EXPECT_TRUE(Form1->FShowTime);
  });
  EXPECT_EQ(tree_of(folder_.path(), std::filesystem::file_type::regular), Names{});
}

// A settings folder that someone else could change is not the user's own. With ~/.config owned
// by another user, who linked the settings file to the user's ~/.bashrc, each save is refused in
// a box that names the folder and what to do, the clock runs on unsaved, and .bashrc stays as
// it was with nothing beside it.
TEST_F(ConfigLocationTest, FolderSomeoneElseCouldChangeIsNeitherReadNorSaved) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "a folder of another user needs root to make";
  install_for_everyone();
  const std::string bashrc = folder_.file("home/.bashrc");
  plant(bashrc, "the user's own\n", 0644);
  std::filesystem::create_directories(folder_.file("home/.config/orvelle"));
  ASSERT_EQ(::chown(folder_.file("home/.config").c_str(), 54321, 54321), 0);
  ASSERT_EQ(::symlink(bashrc.c_str(), in_home("home").c_str()), 0);
  const std::string refusal = "File access denied.\nwhile saving the settings to " +
                              in_home("home") + "\nThe folder " + folder_.file("home/.config/") +
                              " belongs to another user or others may write to it, so the "
                              "settings are not saved: make it yours alone (chown, chmod go-w).";
  run_clock([&] {
    EXPECT_EQ(Form1->Left(), 887);
    choose(Form1->Showtime1);
    choose(Form1->Tiny1);
    EXPECT_EQ(message_texts(), (Names{refusal, refusal}));
    EXPECT_TRUE(Form1->FShowTime);
    EXPECT_EQ(Form1->Width(), 100);
  });
  EXPECT_EQ(read_file(bashrc), "the user's own\n");
  EXPECT_EQ(tree_of(folder_.path(), std::filesystem::file_type::regular), Names{"home/.bashrc"});
}

// In the user's own settings folder a link at the settings file is not followed either, as the
// file beside the program is: the start and each save say so, and what it leads to stays as it
// was.
TEST_F(ConfigLocationTest, LinkAtTheUsersSettingsFileIsNotFollowed) {
  install_for_everyone();
  const std::string dotfile = folder_.file("home/dotfiles/ov.cnf");
  plant(dotfile, settings_at(20), 0644);
  std::filesystem::create_directories(folder_.file("home/.config/orvelle"));
  ASSERT_EQ(::symlink(dotfile.c_str(), in_home("home").c_str()), 0);
  const std::string hint =
      "\nIt is a link, which is not followed here: put the file itself in its place.";
  run_clock([&] {
    EXPECT_EQ(Form1->Left(), 887);
    choose(Form1->Showtime1);
    EXPECT_EQ(message_texts(),
              (Names{"Invalid filename.\nwhile reading the settings from " + in_home("home") + hint,
                     "Invalid filename.\nwhile saving the settings to " + in_home("home") + hint}));
  });
  EXPECT_EQ(read_file(dotfile), settings_at(20));
  EXPECT_EQ(tree_of(folder_.path(), std::filesystem::file_type::regular),
            Names{"home/dotfiles/ov.cnf"});
}

// XDG_CONFIG_HOME naming a file: the box names the file that stands where a folder is needed.
TEST_F(ConfigLocationTest, ConfigHomeThatIsAFileIsNamedInTheBox) {
  install_for_everyone();
  plant(folder_.file("xdg"), "not a folder\n", 0644);
  config_home_.set(folder_.file("xdg"));
  run_clock([&] {
    choose(Form1->Showtime1);
    EXPECT_EQ(message_texts(),
              (Names{"Invalid filename.\nwhile saving the settings to " +
                     folder_.file("xdg/orvelle/ov.cnf") + "\n" + folder_.file("xdg") +
                     " is a file where a folder is needed: move it away or point the settings "
                     "elsewhere."}));
  });
  EXPECT_EQ(read_file(folder_.file("xdg")), "not a folder\n");
}

// An install for everyone as it is made: the program's folder and the shared file belong to root
// and carry their usual permissions, and an ordinary user runs the clock. Whether a place is the
// user's follows the rights of that user, not only the permission bits.
class ConfigLocationOfAUserTest : public ConfigLocationTest {
 protected:
  static void SetUpTestSuite() {
    if (::geteuid() == 0)
      user_ = std::make_unique<ThrowAwayUser>();
  }
  static void TearDownTestSuite() { user_.reset(); }

  void run_clock_as_user(const std::function<void()>& session) {
    run_bounded(
        [&] {
          user_->become();
          run_clock(session);
        },
        60, 256 << 20);
  }

  static std::unique_ptr<ThrowAwayUser> user_;
};

std::unique_ptr<ThrowAwayUser> ConfigLocationOfAUserTest::user_;

TEST_F(ConfigLocationOfAUserTest, SaveGoesToTheUsersHomeOrFailsWithoutOne) {
  if (!user_)
    GTEST_SKIP() << "running the clock as another user needs root";
  ASSERT_EQ(::chown(folder_.path().c_str(), user_->uid(), user_->gid()), 0);
  plant(beside_program(), settings_at(10), 0644);
  ASSERT_EQ(::chown(folder_.file("home").c_str(), user_->uid(), user_->gid()), 0);
  home_.set(folder_.file("home"));
  run_clock_as_user([&] {
    EXPECT_EQ(Form1->Left(), 10);
    choose(Form1->Showtime1);
    EXPECT_EQ(message_texts(), Names{});
  });
  EXPECT_EQ(read_file(in_home("home")), (Settings{.left = 10, .show_time = true}.bytes()));
  EXPECT_EQ(permissions_of(folder_.file("home/.config/orvelle")), 0700u);
  EXPECT_EQ(read_file(beside_program()), settings_at(10));

  std::filesystem::create_directory(folder_.file("roots"));
  home_.set(folder_.file("roots"));
  run_clock_as_user([&] {
    EXPECT_EQ(Form1->Left(), 10);
    choose(Form1->Showtime1);
    EXPECT_EQ(message_texts(), naming({"File access denied.\nwhile saving the settings to "
                                       "{settings}\nYou may not write to the folder " +
                                       folder_.file("roots/") + "."},
                                      in_home("roots")));
  });
  EXPECT_EQ(tree_of(folder_.file("roots"), std::filesystem::file_type::regular), Names{});
  EXPECT_EQ(read_file(beside_program()), settings_at(10));
}

}  // namespace
}  // namespace orvelle_test
