/*
 * Tests the per-display single-instance lock. Display names reduce to a key, so every spelling of
 * one display shares one lock file. That file lies in XDG_RUNTIME_DIR, or else in a folder named
 * for the effective user id under TMPDIR. A second take is refused until release removes the file.
 * Each fixture test points both variables at fresh temporary folders and gathers warnings through
 * the reporter. The parameterized cases plant something hostile where the lock would go. They
 * check for exactly one warning, and that any lock taken is a regular file owned by this user with
 * no group or other permission bits.
 */
#include "vcl/posix/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "rtl/warnings.h"
#include "support/environment_variable.h"
#include "support/temp_folder.h"

namespace {

// The key drops the screen number and reads a unix: prefix as the local form, while a host name
// stays: unix:1.2 becomes :1, but localhost:10.0 becomes localhost:10, not :10.
TEST(InstanceLock, DisplayNamesOfOneDisplayShareAKey) {
  struct Case {
    const char* display;
    const char* key;
  };
  for (const Case& c :
       {Case{":1", ":1"}, Case{":1.0", ":1"}, Case{"unix:1", ":1"}, Case{"unix:1.2", ":1"},
        Case{"localhost:10.0", "localhost:10"}, Case{"host:3", "host:3"}}) {
    EXPECT_EQ(vcl::posix::display_lock_key(c.display), c.key) << c.display;
  }
}

// A runtime folder and a temporary folder of the test's own.
class InstanceLockFolder : public ::testing::Test {
 protected:
  InstanceLockFolder() {
    // Every warning reported during the test is appended to warnings_; the destructor resets the
    // reporter to an empty one before warnings_ is destroyed.
    rtl::set_warning_reporter([this](const std::string& message) { warnings_.push_back(message); });
  }
  ~InstanceLockFolder() override {
    // Releasing here keeps a lock taken by one test, even one stopped by a failed assertion, from
    // being held into the next.
    vcl::posix::release_instance_lock();
    rtl::set_warning_reporter({});
  }

  // The user's own folder in the temporary folder, where the lock lives without a runtime folder.
  std::string own_folder() const { return temporary_.file("orvelle-" + std::to_string(geteuid())); }

  orvelle_test::TempFolder folder_;
  orvelle_test::TempFolder temporary_;
  // Members are built in declaration order, so both folders exist before their paths are put into
  // XDG_RUNTIME_DIR and TMPDIR.
  orvelle_test::EnvironmentVariable runtime_{"XDG_RUNTIME_DIR", folder_.path()};
  orvelle_test::EnvironmentVariable temporary_folder_{"TMPDIR", temporary_.path()};
  std::vector<std::string> warnings_;
};

TEST_F(InstanceLockFolder, LockFileIsTheUsersOwnInTheRuntimeFolder) {
  // :7.0 and unix:7 name the same display, so both give the one path, which lies directly in the
  // runtime folder and carries the effective user id.
  const std::string path = vcl::posix::instance_lock_path(":7.0");
  EXPECT_EQ(std::filesystem::path(path).parent_path(), folder_.path());
  EXPECT_NE(path.find(std::to_string(geteuid())), std::string::npos);
  EXPECT_EQ(path, vcl::posix::instance_lock_path("unix:7"));
}

// flock locks belong to an open file description, so a second take in this process stands for a
// second copy of the program.
TEST_F(InstanceLockFolder, SecondCopyFindsTheLockHeldUntilTheFirstLetsGo) {
  using vcl::posix::LockResult;
  ASSERT_EQ(vcl::posix::take_instance_lock(":7"), LockResult::kTaken);
  // Another spelling of display 7 has the same key, so it meets the lock already held.
  EXPECT_EQ(vcl::posix::take_instance_lock(":7.0"), LockResult::kHeldElsewhere);
  vcl::posix::release_instance_lock();
  EXPECT_EQ(vcl::posix::take_instance_lock(":7"), LockResult::kTaken);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(InstanceLockFolder, TheClockEndingRemovesItsLockFile) {
  // The path is asked before the take, so the test looks at the very file the lock uses; after
  // release the runtime folder has no entries at all.
  const std::string path = vcl::posix::instance_lock_path(":7");
  ASSERT_EQ(vcl::posix::take_instance_lock(":7"), vcl::posix::LockResult::kTaken);
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
  vcl::posix::release_instance_lock();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(folder_.names(), std::vector<std::string>{});
}

// A file of another user's stands for one as root sees it; a folder of another user's likewise.
constexpr uid_t kAnotherUser = 54321;

// Where a hostile path may be planted.
struct Places {
  std::string runtime_folder;
  std::string own_folder;
  // The lock file's path in the runtime folder.
  std::string lock_file;
};

// One hostile case: plant runs before the first take, taken and in_own_folder give the expected
// outcome, and with_runtime_folder false unsets XDG_RUNTIME_DIR first.
struct HostilePath {
  const char* name;
  void (*plant)(const Places& places);
  // Whether the lock is still taken, and where: in the runtime folder or the user's own.
  bool taken;
  bool in_own_folder;
  bool with_runtime_folder = true;
};

class InstanceLockHostilePath : public InstanceLockFolder,
                                public ::testing::WithParamInterface<HostilePath> {};

// A failed assertion here returns from this helper only, and the test still goes on to the take.
void plant_file_of(const std::string& path, uid_t owner, mode_t mode) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  ASSERT_EQ(chown(path.c_str(), owner, owner), 0);
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}
void plant_link(const Places& places) {
  // The link points at a name that does not exist; the test checks that elsewhere never appears,
  // so the lock did not create a file through it.
  std::filesystem::create_symlink(places.runtime_folder + "/elsewhere", places.lock_file);
}
void plant_fifo(const Places& places) {
  ASSERT_EQ(mkfifo(places.lock_file.c_str(), 0600), 0);
}
void plant_folder(const Places& places) {
  std::filesystem::create_directory(places.lock_file);
}
void plant_another_users_file(const Places& places) {
  plant_file_of(places.lock_file, kAnotherUser, 0600);
}
void plant_file_others_may_read(const Places& places) {
  plant_file_of(places.lock_file, geteuid(), 0644);
}
void open_the_runtime_folder_to_all(const Places& places) {
  // 01777 is world-writable with the sticky bit, as a shared temporary folder is.
  ASSERT_EQ(chmod(places.runtime_folder.c_str(), 01777), 0);
}
void give_the_runtime_folder_away(const Places& places) {
  ASSERT_EQ(chown(places.runtime_folder.c_str(), kAnotherUser, kAnotherUser), 0);
}
void give_the_own_folder_away(const Places& places) {
  // The own folder is made here first, so the lock finds it already in the hostile state.
  ASSERT_EQ(mkdir(places.own_folder.c_str(), 0700), 0);
  ASSERT_EQ(chown(places.own_folder.c_str(), kAnotherUser, kAnotherUser), 0);
}
void open_the_own_folder_to_all(const Places& places) {
  ASSERT_EQ(mkdir(places.own_folder.c_str(), 0700), 0);
  ASSERT_EQ(chmod(places.own_folder.c_str(), 01777), 0);
}
void link_the_own_folder(const Places& places) {
  std::filesystem::create_symlink(places.runtime_folder, places.own_folder);
}

// The first five spoil the lock file's name and still leave the lock in the runtime folder; the
// next two spoil the runtime folder and move it to the own folder; the last three have no runtime
// folder and a spoiled own folder, so nothing is taken.
const HostilePath kHostilePaths[] = {
    {"Link", plant_link, true, false},
    {"Fifo", plant_fifo, true, false},
    {"Folder", plant_folder, true, false},
    {"AnotherUsersFile", plant_another_users_file, true, false},
    {"FileOthersMayRead", plant_file_others_may_read, true, false},
    {"WorldWritableRuntimeFolder", open_the_runtime_folder_to_all, true, true},
    {"AnotherUsersRuntimeFolder", give_the_runtime_folder_away, true, true},
    {"AnotherUsersOwnFolder", give_the_own_folder_away, false, false, false},
    {"WorldWritableOwnFolder", open_the_own_folder_to_all, false, false, false},
    {"LinkAsTheOwnFolder", link_the_own_folder, false, false, false},
};

// Whatever stands in the way is told once and never shared: the lock is taken in a place only
// this user can reach, still keeps a second copy out, and goes when the clock ends; where no such
// place can be had, the clock runs without the lock.
TEST_P(InstanceLockHostilePath, IsReportedOnceAndNeverShared) {
  using vcl::posix::LockResult;
  const HostilePath& hostile = GetParam();
  if (!hostile.with_runtime_folder)
    runtime_.set(std::nullopt);
  // The lock file's name comes from instance_lock_path before anything is planted and is joined to
  // the runtime folder even when the variable was just unset.
  hostile.plant(
      {folder_.path(), own_folder(),
       folder_.file(std::filesystem::path(vcl::posix::instance_lock_path(":5")).filename())});
  const LockResult first = vcl::posix::take_instance_lock(":5");
  ASSERT_EQ(warnings_.size(), 1u) << testing::PrintToString(warnings_);
  EXPECT_FALSE(std::filesystem::exists(folder_.file("elsewhere")));
  if (!hostile.taken) {
    EXPECT_EQ(first, LockResult::kUnavailable);
    EXPECT_NE(warnings_[0].find(own_folder()), std::string::npos) << warnings_[0];
    std::error_code ignored;
    // Nothing was left in the own folder: it is no directory, is the planted link, or is empty;
    // the error_code keeps a missing folder from throwing.
    EXPECT_TRUE(!std::filesystem::is_directory(own_folder(), ignored) ||
                std::filesystem::is_symlink(own_folder()) ||
                std::filesystem::is_empty(own_folder()));
    return;
  }
  ASSERT_EQ(first, LockResult::kTaken);
  const std::string path = vcl::posix::instance_lock_path(":5");
  EXPECT_EQ(std::filesystem::path(path).parent_path().string(),
            hostile.in_own_folder ? own_folder() : folder_.path());
  // The warning names the runtime folder when the lock moved out of it, and otherwise the lock
  // path whose entry was in the way.
  EXPECT_NE(warnings_[0].find(hostile.in_own_folder ? folder_.path() : path), std::string::npos)
      << warnings_[0];
  struct stat status {};
  // lstat, not stat, so a link at the path counts as a link and fails S_ISREG; the mask 077 checks
  // that group and others have no permission at all.
  ASSERT_EQ(lstat(path.c_str(), &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  EXPECT_EQ(status.st_uid, geteuid());
  EXPECT_EQ(status.st_mode & 077, 0u);
  EXPECT_EQ(vcl::posix::take_instance_lock(":5"), LockResult::kHeldElsewhere);
  vcl::posix::release_instance_lock();
  EXPECT_FALSE(std::filesystem::exists(path));
}

INSTANTIATE_TEST_SUITE_P(InstanceLock, InstanceLockHostilePath, ::testing::ValuesIn(kHostilePaths),
                         [](const ::testing::TestParamInfo<HostilePath>& info) {
                           return info.param.name;
                         });

TEST_F(InstanceLockFolder, WithoutARuntimeFolderTheLockIsInAFolderOfTheUsersOwn) {
  // Without XDG_RUNTIME_DIR the own folder under TMPDIR is made a real directory closed to group
  // and others, and that draws no warning.
  runtime_.set(std::nullopt);
  ASSERT_EQ(vcl::posix::take_instance_lock(":6"), vcl::posix::LockResult::kTaken);
  const std::string path = vcl::posix::instance_lock_path(":6");
  EXPECT_EQ(std::filesystem::path(path).parent_path().string(), own_folder());
  struct stat status {};
  ASSERT_EQ(lstat(own_folder().c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_EQ(status.st_mode & 077, 0u);
  EXPECT_TRUE(warnings_.empty()) << testing::PrintToString(warnings_);
  EXPECT_EQ(vcl::posix::take_instance_lock(":6"), vcl::posix::LockResult::kHeldElsewhere);
  vcl::posix::release_instance_lock();
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
