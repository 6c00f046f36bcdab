/*
 * Checks rtl's file helpers: file_exists, extract_file_path and executable_path, including the
 * override that replaces the reported executable path. ExecutablePathOverride sets the override
 * for one scope and clears it on destruction, so later tests see the real path again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "rtl/files.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace rtl {
namespace {

using orvelle_test::TempFolder;
using orvelle_test::write_file;

class ExecutablePathOverride {
 public:
  explicit ExecutablePathOverride(std::string path) { set_executable_path_override(path); }
  ExecutablePathOverride(const ExecutablePathOverride&) = delete;
  ExecutablePathOverride& operator=(const ExecutablePathOverride&) = delete;
  ~ExecutablePathOverride() { set_executable_path_override(std::nullopt); }
};

TEST(FileExists, HoldsForAnythingButAFolder) {
  TempFolder folder;
  write_file(folder.file("plain"), "");
  ASSERT_EQ(::mkdir(folder.file("folder").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0644), 0);
  ASSERT_EQ(::symlink("plain", folder.file("link-to-plain").c_str()), 0);
  ASSERT_EQ(::symlink("folder", folder.file("link-to-folder").c_str()), 0);
  ASSERT_EQ(::symlink("missing", folder.file("dangling-link").c_str()), 0);
  struct Case {
    const char* name;
    bool exists;
  };
  // Links are followed: a link to a file counts, but a link to a folder or to nothing does not. A
  // FIFO counts as existing, and a path below a plain file does not.
  const Case cases[] = {
      {"plain", true},           {"fifo", true},
      {"link-to-plain", true},   {"folder", false},
      {"link-to-folder", false}, {"dangling-link", false},
      {"missing", false},        {"plain/below", false},
  };
  for (const auto& [name, exists] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(file_exists(folder.file(name)), exists);
  }
}

TEST(ExtractFilePath, KeepsTheFolderWithItsTrailingSlash) {
  struct Case {
    const char* path;
    const char* folder;
  };
  // Everything up to and including the last slash is kept. A path without a slash gives "", and a
  // path ending in a slash comes back whole.
  const Case cases[] = {
      {"/a/b/ov", "/a/b/"}, {"ov", ""}, {"/ov", "/"}, {"/a/b/", "/a/b/"},
      {"a/ov.cnf", "a/"},   {"", ""},   {"/", "/"},   {"./ov", "./"},
  };
  for (const auto& [path, folder] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(extract_file_path(path), folder);
  }
}

TEST(ExecutablePath, IsTheRunningTestProgram) {
  std::string path = executable_path();
  EXPECT_EQ(path.front(), '/');
  // This holds only while the test binary is named rtl_tests.
  EXPECT_TRUE(path.ends_with("/rtl_tests")) << path;
  EXPECT_TRUE(file_exists(path));
}

TEST(ExecutablePath, OverrideStandsInUntilCleared) {
  std::string real = executable_path();
  {
    ExecutablePathOverride override("/opt/clock/orvelle");
    // While the override object lives, the overriding path is returned even though no such file is
    // checked for.
    EXPECT_EQ(executable_path(), "/opt/clock/orvelle");
  }
  EXPECT_EQ(executable_path(), real);
}

}  // namespace
}  // namespace rtl
