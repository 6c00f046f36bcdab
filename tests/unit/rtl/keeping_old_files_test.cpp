#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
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

}  // namespace
}  // namespace rtl
