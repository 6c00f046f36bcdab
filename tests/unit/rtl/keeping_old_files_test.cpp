#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "rtl/text_file.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace rtl {
namespace {

using orvelle_test::read_file;
using orvelle_test::TempFolder;
using orvelle_test::write_file;

std::string save_keeping_the_old_file(const std::string& path) {
  TextFileWriter writer(path, TextFileWriter::OldFile::kKept);
  writer.write_line("new");
  writer.Close();
  return writer.kept_old_file();
}

// The old file takes the name "<file>.old" beside the file the save writes, through a link to
// its target; without an old file there is nothing to keep.
TEST(KeepingTheOldFile, KeepsItBesideTheFileTheSaveWrites) {
  TempFolder folder;
  EXPECT_EQ(save_keeping_the_old_file(folder.file("ov.cnf")), "");
  EXPECT_FALSE(std::filesystem::exists(folder.file("ov.cnf.old")));

  write_file(folder.file("ov.cnf"), "old\n");
  write_file(folder.file("ov.cnf.old"), "older\n");
  EXPECT_EQ(save_keeping_the_old_file(folder.file("ov.cnf")), folder.file("ov.cnf.old"));
  EXPECT_EQ(read_file(folder.file("ov.cnf")), "new\r\n");
  EXPECT_EQ(read_file(folder.file("ov.cnf.old")), "old\n");

  std::filesystem::create_directory(folder.file("dotfiles"));
  write_file(folder.file("dotfiles/ov.cnf"), "linked\n");
  ASSERT_EQ(::symlink("dotfiles/ov.cnf", folder.file("link").c_str()), 0);
  EXPECT_EQ(save_keeping_the_old_file(folder.file("link")), folder.file("dotfiles/ov.cnf.old"));
  EXPECT_EQ(read_file(folder.file("dotfiles/ov.cnf.old")), "linked\n");
  EXPECT_EQ(read_file(folder.file("link")), "new\r\n");
}

// The old file is kept only while it is the one the caller saw. A second clock that started
// from the same unreadable file finds the first clock's save there instead: keeping that would
// put it over the original the first clock kept. So it saves over it, says so, and leaves the
// kept file as it is.
TEST(KeepingTheOldFile, KeepsItOnlyWhileItIsTheFileSeen) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> meanwhile;
    bool kept;
  };
  const Case cases[] = {
      {"untouched", [](const std::string&) {}, true},
      {"saved over by another program, which kept it",
       [](const std::string& path) {
         std::filesystem::rename(path, path + ".old");
         write_file(path, "the other clock's\r\n");
       },
       false},
      {"written in place", [](const std::string& path) { write_file(path, "edited\r\n"); }, false},
      {"removed", [](const std::string& path) { std::filesystem::remove(path); }, false},
  };
  for (const auto& [name, meanwhile, kept] : cases) {
    SCOPED_TRACE(name);
    TempFolder folder;
    const std::string path = folder.file("ov.cnf");
    write_file(path, "unread\n");
    const std::optional<FileIdentity> seen = identity_of(path);
    ASSERT_TRUE(seen);
    meanwhile(path);
    const std::optional<std::string> old_before = std::filesystem::exists(path + ".old")
                                                      ? std::optional(read_file(path + ".old"))
                                                      : std::nullopt;
    TextFileWriter writer(path, {.old_file = TextFileWriter::OldFile::kKept, .kept_only_if = seen});
    writer.write_line("new");
    writer.Close();
    EXPECT_EQ(read_file(path), "new\r\n");
    EXPECT_EQ(writer.kept_old_file(), kept ? path + ".old" : "");
    EXPECT_EQ(writer.old_file_changed(), !kept);
    if (kept)
      EXPECT_EQ(read_file(path + ".old"), "unread\n");
    else if (old_before)
      EXPECT_EQ(read_file(path + ".old"), *old_before);
    else
      EXPECT_FALSE(std::filesystem::exists(path + ".old"));
  }
}

}  // namespace
}  // namespace rtl
