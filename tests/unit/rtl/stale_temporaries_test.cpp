#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "rtl/text_file.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace rtl {
namespace {

using orvelle_test::TempFolder;
using orvelle_test::write_file;
using Names = std::vector<std::string>;

// A file as a save killed `age_seconds` ago leaves it.
void leave_file(const std::string& path, std::time_t age_seconds, uid_t owner = ::geteuid()) {
  write_file(path, "Orvelle config file.\r\n");
  ASSERT_EQ(::lchown(path.c_str(), owner, static_cast<gid_t>(-1)), 0);
  const timespec then{std::time(nullptr) - age_seconds, 0};
  const timespec times[] = {then, then};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

void save(const std::string& path) {
  TextFileWriter writer(path);
  writer.write_line("new");
  writer.Close();
}

// A save killed between writing and renaming leaves its temporary file; the next good save
// removes those this user left more than a minute ago and nothing else.
TEST(StaleTemporaries, GoodSaveRemovesOnlyItsOwnOldTemporaries) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "giving a file to another user needs root";
  TempFolder folder;
  const uid_t someone_else = ::geteuid() + 4242;
  leave_file(folder.file(".ov.cnf.aB3xY9"), 120);
  leave_file(folder.file(".ov.cnf.000000"), 3600 * 24);
  const Names kept = {
      ".ov.cnf.fresh1",   // a save under way in another process
      ".ov.cnf.others",   // another user's
      ".ov.cnf.abc",      // not the pattern: too short
      ".ov.cnf.abcdefg",  // too long
      ".ov.cnf.ab-def",   // a character the names never hold
      ".ov.cnf2.abcdef",  // another file's temporary
      "ov.cnf.abcdef",    // not hidden
      "ov.cnf",
  };
  leave_file(folder.file(".ov.cnf.fresh1"), 5);
  leave_file(folder.file(".ov.cnf.others"), 120, someone_else);
  for (const char* name : {".ov.cnf.abc", ".ov.cnf.abcdefg", ".ov.cnf.ab-def", ".ov.cnf2.abcdef",
                           "ov.cnf.abcdef", "ov.cnf"}) {
    leave_file(folder.file(name), 120);
  }
  ASSERT_EQ(::mkdir(folder.file(".ov.cnf.folder").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("ov.cnf", folder.file(".ov.cnf.linked").c_str()), 0);

  save(folder.file("ov.cnf"));

  Names expected = kept;
  expected.push_back(".ov.cnf.folder");
  expected.push_back(".ov.cnf.linked");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.names(), expected);
}

}  // namespace
}  // namespace rtl
