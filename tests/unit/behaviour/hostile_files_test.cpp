/*
 * Plants hostile things at the clock's settings path (sparse huge files, links to pseudo-files and
 * devices, a FIFO, a folder, files of another user, leftovers of a killed save), then starts the
 * clock, runs one save and checks the messages and what stays on disk. Each HostileCase row gives
 * a planting function, the expected left position and message lists, and a check function. The
 * fixture makes a throw-away user once per suite when running as root and every row skips
 * otherwise. The clock run and the row's check each go through run_bounded with the same limits.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rtl/text_file.h"
#include "support/bounded_child.h"
#include "support/clock_test.h"
#include "support/throw_away_user.h"

namespace orvelle_test {
namespace {

using orvelle_test::PrintTo;
using Names = std::vector<std::string>;

const std::string kHeader = "Orvelle config file.\r\n";
// Typed off_t, so products such as 1024 * kMebibyte (1073741824) are computed in off_t rather than
// in int.
constexpr off_t kMebibyte = 1 << 20;

// What the tests plant files with and look at them by.
std::string link_text(const std::string& path) {
  std::error_code error;
  // Reads the link's own target text without resolving it; any error, including a path that is no
  // link, gives "not a link".
  const auto target = std::filesystem::read_symlink(path, error);
  return error ? "not a link" : target.string();
}

mode_t type_of(const std::string& path) {
  struct stat status {};
  // lstat reports a link itself, not what it points to; 0 on failure matches no file type.
  return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

uid_t owner_of(const std::string& path) {
  struct stat status {};
  // A failed lstat gives (uid_t)-1, which equals neither 0 nor the clock user's id.
  return ::lstat(path.c_str(), &status) == 0 ? status.st_uid : static_cast<uid_t>(-1);
}

Names names_in(const std::string& folder) {
  Names names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // Sorted because directory_iterator gives no fixed order, so Names comparisons do not depend on
  // it.
  std::sort(names.begin(), names.end());
  return names;
}

void make_folder(const std::string& path, uid_t owner, mode_t mode) {
  ASSERT_EQ(::mkdir(path.c_str(), mode), 0);
  // A gid of -1 leaves the group as it is and changes only the owner.
  ASSERT_EQ(::chown(path.c_str(), owner, static_cast<gid_t>(-1)), 0);
}

void plant_file(const std::string& path, const std::string& contents, uid_t owner, mode_t mode) {
  write_file(path, contents);
  ASSERT_EQ(::chown(path.c_str(), owner, static_cast<gid_t>(-1)), 0);
  // chmod after writing sets the exact mode whatever the umask did at creation.
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// `size` bytes, holes beyond `head` and `tail` at the very end: a file that takes that much to
// read but next to nothing on the disk.
void plant_sparse_file(const std::string& path, const std::string& head, off_t size,
                       const std::string& tail = "") {
  write_file(path, head);
  // Truncating past the head leaves a hole up to size minus the tail; e.g. the 200 MiB case
  // truncates to 209715200 - 11 = 209715189, then the 11-byte tail brings it to exactly 209715200.
  ASSERT_EQ(::truncate(path.c_str(), size - static_cast<off_t>(tail.size())), 0);
  // O_APPEND puts the tail at the truncated end, not over the head.
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(descriptor, 0);
  ASSERT_EQ(::write(descriptor, tail.data(), tail.size()), static_cast<ssize_t>(tail.size()));
  ::close(descriptor);
}

// A save killed between writing its temporary file and putting it in place, as kill -9 does.
void kill_a_save_of(const std::string& path) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child is killed while the writer is still open, so the save never completes or cleans
    // up.
    rtl::TextFileWriter writer(path);
    writer.write_line("half a save");
    ::raise(SIGKILL);
  }
  int status = 0;
  // The parent goes on only once the child is known to have ended by a signal.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
}

void age_by(const std::string& path, std::time_t seconds) {
  const timespec then{std::time(nullptr) - seconds, 0};
  const timespec times[] = {then, then};
  // Sets both access and modification time; AT_SYMLINK_NOFOLLOW ages a link itself rather than its
  // target.
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Where a case plants its files: the clock's folder (owned by the user the clock runs as) inside
// the test's folder, and that user.
struct Place {
  std::string root;
  std::string app;
  // The uid the clock runs as: the throw-away user, or 0 when the row runs the clock as root.
  uid_t user;

  std::string config() const { return app + "/ov.cnf"; }
  std::string at(const std::string& name) const { return root + "/" + name; }
};

struct HostileCase {
  const char* name;
  // The clock runs as a throw-away user, root being the other user whose files it meets.
  bool as_user;
  std::function<void(const Place&)> plant;
  // Where the clock stands after start-up, and the messages of start-up and of one save.
  int left;
  Names start_messages;
  Names save_messages;
  // Runs after the clock has stopped, as the test's own user.
  std::function<void(const Place&)> check;
};

class HostileFilesTest : public ClockTest, public ::testing::WithParamInterface<HostileCase> {
 protected:
  static void SetUpTestSuite() {
    // Only root can chown files to another user, so no user means every row skips.
    if (::geteuid() == 0)
      user_ = std::make_unique<ThrowAwayUser>();
  }
  // Drops the user once all rows have run.
  static void TearDownTestSuite() { user_.reset(); }

  static std::unique_ptr<ThrowAwayUser> user_;
};

std::unique_ptr<ThrowAwayUser> HostileFilesTest::user_;

// Whatever lies at the settings path, start-up ends and the clock runs on, memory stays within
// 64 MiB of what the clock needs anyway (a reader that kept the file whole would need up to a
// gigabyte), a save replaces only what is the user's to replace, and the user sees the message
// the clock gives for it.
TEST_P(HostileFilesTest, StartAndSaveStayBoundedAndLoseNothing) {
  const HostileCase& row = GetParam();
  if (!user_)
    GTEST_SKIP() << "planting files of another user needs root";
  // Root's uid 0 stands for the clock user when the row does not run as the throw-away user.
  const uid_t clock_user = row.as_user ? user_->uid() : 0;
  // The test folder goes to the clock user too, so it may create and remove entries there.
  ASSERT_EQ(::chown(folder_.path().c_str(), clock_user, static_cast<gid_t>(-1)), 0);
  const Place place{folder_.path(), folder_.file("app"), clock_user};
  make_folder(place.app, clock_user, 0755);
  row.plant(place);
  // Puts the executable in the app folder beside the planted ov.cnf.
  desktop_.set_executable_path(place.app + "/orvelle");

  // 64 << 20 is 67108864 bytes, the 64 MiB headroom.
  const rlim_t added_memory = 64 << 20;
  run_bounded(
      [&] {
        if (row.as_user)
          user_->become();
        run_clock([&] {
          EXPECT_EQ(Form1->Left(), row.left);
          EXPECT_EQ(message_texts(), naming(row.start_messages, place.config()));
          choose(Form1->Showtime1);
          // Messages pile up: after the save the shown list is the start messages followed by the
          // save messages.
          Names messages = row.start_messages;
          messages.insert(messages.end(), row.save_messages.begin(), row.save_messages.end());
          EXPECT_EQ(message_texts(), naming(messages, place.config()));
          // The setting is on even where the save was refused.
          EXPECT_TRUE(Form1->FShowTime);
        });
      },
      60, added_memory);
  // What the clock left may be the hostile file whole, so the row's look at it is bounded too.
  run_bounded([&] { row.check(place); }, 60, added_memory);
}

// What a save writes when start-up read nothing and Showtime was then chosen.
const std::string kSaved = Settings{.show_time = true}.bytes();
const std::string kOld = Settings{.left = 10}.bytes();
// What a save writes after reading kOld and choosing Showtime.
const std::string kSavedOverOld = Settings{.left = 10, .show_time = true}.bytes();

INSTANTIATE_TEST_SUITE_P(
    Inputs, HostileFilesTest,
    ::testing::Values(
        HostileCase{"SparseGigabyte",
                    false,
                    [](const Place& at) { plant_sparse_file(at.config(), "", 1024 * kMebibyte); },
                    887,
                    {},
                    {},
                    // What the start could not read is kept, not overwritten.
                    [](const Place& at) {
                      // The save writes fresh settings in place of the unread gigabyte.
                      EXPECT_EQ(file_size_and_head(at.config()), size_and_head(kSaved));
                      // The old file moves aside whole: still 1 GiB, its head still all zero
                      // bytes.
                      EXPECT_EQ(file_size_and_head(at.config() + ".old"),
                                (SizeAndHead{1024 * kMebibyte, std::string(kHeadBytes, '\0')}));
                      EXPECT_EQ(names_in(at.app), (Names{"ov.cnf", "ov.cnf.old"}));
                    }},
        HostileCase{"EndlessPseudoFile",
                    false,
                    [](const Place& at) {
                      // The path is a link to a file that never ends when read.
                      ASSERT_EQ(::symlink("/proc/self/pagemap", at.config().c_str()), 0);
                    },
                    887,
                    {},
                    {"File access denied.\nwhile saving the settings to {settings}\nYou may not "
                     "write to this file: it is read-only, another user's or not a plain file."},
                    [](const Place& at) {
                      // The refused save leaves the link as planted and adds nothing beside it.
                      EXPECT_EQ(link_text(at.config()), "/proc/self/pagemap");
                      EXPECT_EQ(names_in(at.app), Names{"ov.cnf"});
                    }},
        HostileCase{"TwoHundredMegabytesWithoutLineBreaks",
                    false,
                    [](const Place& at) {
                      // The head gives OffX 10; the tail with OffY 20 lies past 200 MiB with no
                      // line break before it.
                      plant_sparse_file(at.config(), kHeader + "OffX 10\r\n", 200 * kMebibyte,
                                        "\r\nOffY 20\r\n");
                    },
                    10,
                    {},
                    {},
                    // Reading stopped at its limit, so the rest of the file is kept.
                    [](const Place& at) {
                      // Only OffX 10 was read, so the saved settings carry left 10 and no top.
                      EXPECT_EQ(file_size_and_head(at.config()), size_and_head(kSavedOverOld));
                      // The old file keeps all its 200 MiB, tail included.
                      EXPECT_EQ(file_size_and_head(at.config() + ".old").size,
                                static_cast<std::uintmax_t>(200 * kMebibyte));
                      EXPECT_EQ(names_in(at.app), (Names{"ov.cnf", "ov.cnf.old"}));
                    }},
        HostileCase{"Fifo",
                    false,
                    [](const Place& at) { ASSERT_EQ(::mkfifo(at.config().c_str(), 0644), 0); },
                    887,
                    {"File access denied.\nwhile reading the settings from {settings}\nYou may not "
                     "write to this file: it is read-only, another user's or not a plain file."},
                    {"File access denied.\nwhile saving the settings to {settings}\nYou may not "
                     "write to this file: it is read-only, another user's or not a plain file."},
                    [](const Place& at) {
                      // The FIFO stays a FIFO; nothing was put in its place.
                      EXPECT_EQ(type_of(at.config()), static_cast<mode_t>(S_IFIFO));
                      EXPECT_EQ(names_in(at.app), Names{"ov.cnf"});
                    }},
        HostileCase{"Directory",
                    false,
                    [](const Place& at) { ASSERT_EQ(::mkdir(at.config().c_str(), 0755), 0); },
                    887,
                    {},
                    {"File access denied.\nwhile saving the settings to {settings}\nA folder "
                     "stands in its place: move it away, then try again."},
                    [](const Place& at) {
                      // The folder stays, and nothing new appears beside it.
                      EXPECT_EQ(type_of(at.config()), static_cast<mode_t>(S_IFDIR));
                      EXPECT_EQ(names_in(at.app), Names{"ov.cnf"});
                    }},
        HostileCase{
            "Device",
            false,
            [](const Place& at) { ASSERT_EQ(::symlink("/dev/zero", at.config().c_str()), 0); },
            887,
            {"File access denied.\nwhile reading the settings from {settings}\nYou may not write "
             "to this file: it is read-only, another user's or not a plain file."},
            {"File access denied.\nwhile saving the settings to {settings}\nYou may not write to "
             "this file: it is read-only, another user's or not a plain file."},
            [](const Place& at) {
              EXPECT_EQ(link_text(at.config()), "/dev/zero");
              // Checks the device node itself, since type_of does not follow links.
              EXPECT_EQ(type_of("/dev/zero"), static_cast<mode_t>(S_IFCHR));
              EXPECT_EQ(names_in(at.app), Names{"ov.cnf"});
            }},
        HostileCase{"Link",
                    false,
                    [](const Place& at) {
                      make_folder(at.at("dotfiles"), at.user, 0755);
                      plant_file(at.at("dotfiles/ov.cnf"), kOld, at.user, 0600);
                      // A relative target, resolved from the app folder.
                      ASSERT_EQ(::symlink("../dotfiles/ov.cnf", at.config().c_str()), 0);
                    },
                    10,
                    {},
                    {},
                    [](const Place& at) {
                      // The save goes through the link: the link stays, its target gets the new
                      // settings and no .old appears in either folder.
                      EXPECT_EQ(link_text(at.config()), "../dotfiles/ov.cnf");
                      EXPECT_EQ(file_size_and_head(at.at("dotfiles/ov.cnf")),
                                size_and_head(kSavedOverOld));
                      EXPECT_EQ(names_in(at.at("dotfiles")), Names{"ov.cnf"});
                      EXPECT_EQ(names_in(at.app), Names{"ov.cnf"});
                    }},
        HostileCase{"DanglingLink",
                    false,
                    [](const Place& at) {
                      make_folder(at.at("dotfiles"), at.user, 0755);
                      // The link's target does not exist yet.
                      ASSERT_EQ(::symlink("../dotfiles/ov.cnf", at.config().c_str()), 0);
                    },
                    887,
                    {},
                    {},
                    [](const Place& at) {
                      EXPECT_EQ(link_text(at.config()), "../dotfiles/ov.cnf");
                      // The save creates the target through the link.
                      EXPECT_EQ(file_size_and_head(at.at("dotfiles/ov.cnf")),
                                size_and_head(kSaved));
                    }},
        HostileCase{"LinkToAFileOfAnotherUser",
                    true,
                    [](const Place& at) {
                      make_folder(at.at("others"), 0, 0755);
                      // Root's file, readable but not writable by the clock user, so start-up
                      // reads left 10 and the save is refused.
                      plant_file(at.at("others/ov.cnf"), kOld, 0, 0644);
                      ASSERT_EQ(::symlink("../others/ov.cnf", at.config().c_str()), 0);
                    },
                    10,
                    {},
                    {"File access denied.\nwhile saving the settings to {settings}\nYou may not "
                     "write to this file: it is read-only, another user's or not a plain file."},
                    [](const Place& at) {
                      EXPECT_EQ(link_text(at.config()), "../others/ov.cnf");
                      // Contents and owner of root's file stay as planted.
                      EXPECT_EQ(file_size_and_head(at.at("others/ov.cnf")), size_and_head(kOld));
                      EXPECT_EQ(owner_of(at.at("others/ov.cnf")), 0u);
                    }},
        HostileCase{"FileOfAnotherUserInTheUsersFolder",
                    true,
                    [](const Place& at) { plant_file(at.config(), kOld, 0, 0644); },
                    10,
                    {},
                    {"File access denied.\nwhile saving the settings to {settings}\nYou may not "
                     "write to this file: it is read-only, another user's or not a plain file."},
                    [](const Place& at) {
                      EXPECT_EQ(file_size_and_head(at.config()), size_and_head(kOld));
                      EXPECT_EQ(owner_of(at.config()), 0u);
                      EXPECT_EQ(names_in(at.app), Names{"ov.cnf"});
                    }},
        HostileCase{"WritableFileInAReadOnlyFolder",
                    true,
                    [](const Place& at) {
                      plant_file(at.config(), kOld, at.user, 0644);
                      // The folder now belongs to root, so the clock user can create nothing new
                      // in it.
                      ASSERT_EQ(::chown(at.app.c_str(), 0, static_cast<gid_t>(-1)), 0);
                    },
                    10,
                    {},
                    {},
                    [](const Place& at) {
                      // The save still succeeds, keeping the file's owner and adding no entry, so
                      // it wrote into the existing file.
                      EXPECT_EQ(file_size_and_head(at.config()), size_and_head(kSavedOverOld));
                      EXPECT_EQ(owner_of(at.config()), at.user);
                      EXPECT_EQ(names_in(at.app), Names{"ov.cnf"});
                    }},
        HostileCase{"KilledSaveThenAGoodOne",
                    false,
                    [](const Place& at) {
                      plant_file(at.config(), kOld, at.user, 0644);
                      kill_a_save_of(at.config());
                      // The settings file plus the one leftover of the killed save.
                      ASSERT_EQ(names_in(at.app).size(), 2u);
                      for (const auto& name : names_in(at.app))
                        age_by(at.app + "/" + name, 120);
                      // A save under way in another process.
                      plant_file(at.app + "/.ov.cnf.Fresh1", kOld, at.user, 0644);
                    },
                    10,
                    {},
                    {},
                    [](const Place& at) {
                      EXPECT_EQ(file_size_and_head(at.config()), size_and_head(kSavedOverOld));
                      // The aged leftover is gone; the fresh one planted after the ageing is kept.
                      EXPECT_EQ(names_in(at.app), (Names{".ov.cnf.Fresh1", "ov.cnf"}));
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvelle_test
