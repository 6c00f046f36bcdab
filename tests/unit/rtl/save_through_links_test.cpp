/*
 * Checks how TextFileWriter, and in one test TextFileReader, behave when the path is a symbolic
 * link. A save through a link rewrites the file at the end of the link chain, and every link keeps
 * its text, whether it is relative, absolute, chained or dangling. Each test makes links in app
 * that lead into dotfiles and saves through them with the local save helper. It then compares
 * link_text before and after, the target's contents and the fixture folder's listing. Links that
 * loop, lead into a missing folder, reach a device or end at a read-only file must fail with the
 * listed code and change nothing. With Links::kRefused, both classes refuse any link with code 3
 * and a hint that mentions links.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/text_file.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace rtl {
namespace {

using orvelle_test::read_file;
using orvelle_test::TempFolder;
using orvelle_test::write_file;
using Names = std::vector<std::string>;

// Saves one line and closes the writer, so the new contents are on disk by the time this returns.
void save(const std::string& path, const std::string& line) {
  TextFileWriter writer(path);
  writer.write_line(line);
  writer.Close();
}

// Returns the text stored in the link, not the resolved path, so a link rewritten from relative to
// absolute would fail the comparison. readlink does not add a terminator, so the buffer is cut to
// the returned length. A missing path or a plain file gives "not a link".
std::string link_text(const std::string& path) {
  std::string text(4096, '\0');
  const ssize_t length = ::readlink(path.c_str(), text.data(), text.size());
  if (length < 0)
    return "not a link";
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Users keep their settings in folders of linked dotfiles: a save writes the file the link
// leads to, in that file's folder, and the link stays as it was.
class SaveThroughLinks : public ::testing::Test {
 protected:
  // Both folders exist before each test body runs, and their mkdir results are not checked.
  SaveThroughLinks() {
    ::mkdir(folder_.file("dotfiles").c_str(), 0755);
    ::mkdir(folder_.file("app").c_str(), 0755);
  }

  TempFolder folder_;
  // From app/ov.cnf, the relative link "../dotfiles/ov.cnf" resolves to target_.
  std::string path_ = folder_.file("app/ov.cnf");
  std::string target_ = folder_.file("dotfiles/ov.cnf");
};

TEST_F(SaveThroughLinks, LinkedFileIsReplacedAndTheLinkStays) {
  struct Case {
    const char* name;
    std::string link;
  };
  const Case cases[] = {
      {"relative link", "../dotfiles/ov.cnf"},
      {"absolute link", target_},
  };
  for (const auto& [name, link] : cases) {
    SCOPED_TRACE(name);
    // Each round resets the target and removes the previous round's link, because symlink fails
    // when path_ already exists.
    write_file(target_, "old\r\n");
    ::unlink(path_.c_str());
    ASSERT_EQ(::symlink(link.c_str(), path_.c_str()), 0);
    save(path_, "new");
    EXPECT_EQ(link_text(path_), link);
    EXPECT_EQ(read_file(target_), "new\r\n");
    // Nothing else appears beside the two folders in the fixture folder after the save.
    EXPECT_EQ(folder_.names(), (Names{"app", "dotfiles"}));
  }
}

// The chain runs app/ov.cnf to ../dotfiles/current to ov.cnf. The second link is relative to
// dotfiles, so each step must be resolved from the folder holding that link.
TEST_F(SaveThroughLinks, ChainOfLinksWritesItsLastTarget) {
  write_file(target_, "old\r\n");
  ASSERT_EQ(::symlink("ov.cnf", folder_.file("dotfiles/current").c_str()), 0);
  ASSERT_EQ(::symlink("../dotfiles/current", path_.c_str()), 0);
  save(path_, "new");
  EXPECT_EQ(link_text(path_), "../dotfiles/current");
  EXPECT_EQ(link_text(folder_.file("dotfiles/current")), "ov.cnf");
  EXPECT_EQ(read_file(target_), "new\r\n");
}

// The link leads to a file that does not exist yet, so the save creates dotfiles/ov.cnf and leaves
// the link in place instead of a regular file.
TEST_F(SaveThroughLinks, DanglingLinkCreatesItsTarget) {
  ASSERT_EQ(::symlink("../dotfiles/ov.cnf", path_.c_str()), 0);
  save(path_, "new");
  EXPECT_EQ(link_text(path_), "../dotfiles/ov.cnf");
  EXPECT_EQ(read_file(target_), "new\r\n");
}

// The target is set to 0600, and after the save through the absolute link it must still be 0600
// rather than a mode taken from the umask.
TEST_F(SaveThroughLinks, ReplacementKeepsTheTargetsPermissions) {
  write_file(target_, "old\r\n");
  ASSERT_EQ(::chmod(target_.c_str(), 0600), 0);
  ASSERT_EQ(::symlink(target_.c_str(), path_.c_str()), 0);
  save(path_, "new");
  struct stat status {};
  ASSERT_EQ(::stat(target_.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
}

// loop-a and loop-b lead to each other, into-nothing leads into a folder that does not exist,
// device reaches a character device and read-only ends at a 0444 file.
TEST_F(SaveThroughLinks, LinksThatLeadNowhereUsableAreReportedAndLeftAlone) {
  ASSERT_EQ(::symlink("loop-b", folder_.file("app/loop-a").c_str()), 0);
  ASSERT_EQ(::symlink("loop-a", folder_.file("app/loop-b").c_str()), 0);
  ASSERT_EQ(::symlink("../missing/ov.cnf", folder_.file("app/into-nothing").c_str()), 0);
  ASSERT_EQ(::symlink("/dev/zero", folder_.file("app/device").c_str()), 0);
  write_file(target_, "old\r\n");
  ASSERT_EQ(::chmod(target_.c_str(), 0444), 0);
  ASSERT_EQ(::symlink(target_.c_str(), folder_.file("app/read-only").c_str()), 0);
  struct Case {
    const char* name;
    int code;
  };
  // The expected codes are 3 for the loop, 2 for the missing folder, and 5 for both the device and
  // the read-only file.
  const Case cases[] = {
      {"loop-a", 3},
      {"into-nothing", 2},
      {"device", 5},
      {"read-only", 5},
  };
  for (const auto& [name, code] : cases) {
    SCOPED_TRACE(name);
    const std::string link = folder_.file(std::string("app/") + name);
    const std::string before = link_text(link);
    try {
      // The failure must come from the constructor, before any line is written.
      TextFileWriter writer(link);
      ADD_FAILURE() << "opened";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.ErrorCode(), code);
    }
    EXPECT_EQ(link_text(link), before);
  }
  // The read-only target keeps its old text after the failed open.
  EXPECT_EQ(read_file(target_), "old\r\n");
  EXPECT_EQ(folder_.names(), (Names{"app", "dotfiles"}));
}

// Where a link may have been put by someone else, neither the reader nor the writer goes through
// it: each fails as on an invalid file name, says what to do, and the link and whatever it leads
// to stay as they were.
TEST_F(SaveThroughLinks, RefusedLinksAreNeitherReadNorWrittenThrough) {
  write_file(target_, "theirs\r\n");
  ASSERT_EQ(::symlink(target_.c_str(), path_.c_str()), 0);
  ASSERT_EQ(::symlink("../missing", folder_.file("app/dangling").c_str()), 0);
  // Both a link to an existing file and a dangling link must be refused.
  for (const std::string& link : {path_, folder_.file("app/dangling")}) {
    SCOPED_TRACE(link);
    const std::string before = link_text(link);
    // The reader and the writer are each tried on every link.
    for (const bool writing : {false, true}) {
      try {
        if (writing) {
          // With links refused, the constructor, write_line or Close must throw before the target
          // changes.
          TextFileWriter writer(link, {.links = Links::kRefused});
          writer.write_line("new");
          writer.Close();
        } else {
          // The reader takes its limits ({} for the defaults) before the link mode.
          TextFileReader reader(link, {}, Links::kRefused);
        }
        ADD_FAILURE() << "went through the link";
      } catch (const EInOutError& error) {
        EXPECT_EQ(error.ErrorCode(), 3);
        // The hint is streamed on failure so a test run shows what it said.
        EXPECT_NE(error.hint().find("link"), std::string::npos) << error.hint();
      }
    }
    EXPECT_EQ(link_text(link), before);
  }
  EXPECT_EQ(read_file(target_), "theirs\r\n");
  EXPECT_EQ(folder_.names(), (Names{"app", "dotfiles"}));

  // kRefused rejects only links: a plain file made by a default save is rewritten as usual.
  save(folder_.file("app/plain"), "a plain file is saved as ever");
  TextFileWriter writer(folder_.file("app/plain"), {.links = Links::kRefused});
  writer.write_line("new");
  writer.Close();
  EXPECT_EQ(read_file(folder_.file("app/plain")), "new\r\n");
}

}  // namespace
}  // namespace rtl
