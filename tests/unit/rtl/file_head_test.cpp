/*
 * Checks read_file_head, which returns at most a given number of bytes from the file at a path and
 * refuses anything other than a regular file with EInOutError.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "rtl/exceptions.h"
#include "rtl/file_head.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace rtl {
namespace {

using orvelle_test::TempFolder;
using orvelle_test::write_file;

TEST(FileHead, PlainFileIsReadUpToTheLimit) {
  TempFolder folder;
  const std::string contents(200000, 'h');
  write_file(folder.file("Ov.hlp"), contents);
  struct Case {
    std::size_t limit;
    std::string expected;
  };
  // A limit above the size, or equal to it, returns the whole file. 70000 cuts the 200000-byte
  // text at that point, and a limit of zero gives an empty string.
  const Case cases[] = {
      {1 << 20, contents},
      {contents.size(), contents},
      {70000, contents.substr(0, 70000)},
      {0, ""},
  };
  for (const auto& [limit, expected] : cases) {
    SCOPED_TRACE(limit);
    EXPECT_EQ(read_file_head(folder.file("Ov.hlp"), limit), expected);
  }
}

// None of these may make the caller wait (a FIFO without a writer would block an ordinary open
// for good) or give it endless data.
TEST(FileHead, WhatIsNotAPlainFileIsRefusedAtOnce) {
  TempFolder folder;
  ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0644), 0);
  ASSERT_EQ(::mkdir(folder.file("folder").c_str(), 0755), 0);
  // The link points at /dev/zero, a character device that would yield zeros without end.
  ASSERT_EQ(::symlink("/dev/zero", folder.file("zero").c_str()), 0);
  struct Case {
    std::string path;
    int code;
  };
  // Refused entries give code 5 (access denied), and a missing path gives code 2 (file not found).
  const Case cases[] = {
      {folder.file("fifo"), 5},
      {folder.file("folder"), 5},
      {folder.file("zero"), 5},
      {folder.file("missing"), 2},
  };
  for (const auto& [path, code] : cases) {
    SCOPED_TRACE(path);
    try {
      read_file_head(path, 1 << 20);
      ADD_FAILURE() << "read";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.ErrorCode(), code);
    }
  }
}

}  // namespace
}  // namespace rtl
