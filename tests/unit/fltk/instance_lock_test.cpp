#include "vcl/posix/instance_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "rtl/warnings.h"
#include "support/temp_folder.h"

namespace {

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

class InstanceLockFolder : public ::testing::Test {
 protected:
  InstanceLockFolder() {
    setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);
    rtl::set_warning_reporter([this](const std::string& message) { warnings_.push_back(message); });
  }
  ~InstanceLockFolder() override {
    vcl::posix::release_instance_lock();
    rtl::set_warning_reporter({});
    unsetenv("XDG_RUNTIME_DIR");
  }

  orvelle_test::TempFolder folder_;
  std::vector<std::string> warnings_;
};

TEST_F(InstanceLockFolder, LockFileIsTheUsersOwnInTheRuntimeFolder) {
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
  EXPECT_EQ(vcl::posix::take_instance_lock(":7.0"), LockResult::kHeldElsewhere);
  vcl::posix::release_instance_lock();
  EXPECT_EQ(vcl::posix::take_instance_lock(":7"), LockResult::kTaken);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(InstanceLockFolder, LinkInPlaceOfTheLockFileIsNotTrusted) {
  const std::string path = vcl::posix::instance_lock_path(":9");
  std::filesystem::create_symlink(folder_.file("elsewhere"), path);
  EXPECT_EQ(vcl::posix::take_instance_lock(":9"), vcl::posix::LockResult::kUnavailable);
  EXPECT_FALSE(std::filesystem::exists(folder_.file("elsewhere")));
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("not using the lock file " + path), std::string::npos)
      << warnings_[0];
}

}  // namespace
