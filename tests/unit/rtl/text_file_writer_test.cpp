/*
 * Pins how TextFileWriter saves. Each line gets CR LF, and the old file stays whole until Close,
 * which replaces it. An old file's permissions carry over, while a new file follows the umask, and
 * a file with no write bit for anyone is refused with code 5. A writer destroyed without Close
 * leaves the folder as it was. FileFaultGuard and inject_file_fault make one step (create, write,
 * flush or replace) fail with a chosen errno, so the InjectedFault suite checks the code each
 * errno gives and that no temporary file is left. FolderWithoutNewFiles makes creation fail with
 * EACCES, which makes the writer rewrite a writable existing file in place.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "file_fault_guard.h"
#include "rtl/exceptions.h"
#include "rtl/file_faults.h"
#include "rtl/text_file.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"

namespace rtl {
namespace {

using orvelle_test::read_file;
using orvelle_test::TempFolder;
using orvelle_test::write_file;
using Names = std::vector<std::string>;

// These contents are longer than any new ones, so a leftover tail of the old file would show in
// the comparisons.
const char kOldContents[] = "old contents\r\nthat are longer than the new ones\r\n";

void save(const std::string& path, const std::vector<std::string>& lines) {
  TextFileWriter writer(path);
  for (const auto& line : lines)
    writer.write_line(line);
  writer.Close();
}

// The 07777 mask keeps the permission and special bits and drops the file-type bits. If stat
// fails, the failure is recorded and the zeroed struct yields 0.
mode_t permissions_of(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0)
    ADD_FAILURE() << "cannot stat " << path;
  return status.st_mode & 07777;
}

// umask returns the previous mask, which the destructor restores so later tests see the usual
// mask. Copying is deleted so the restore happens once.
class UmaskGuard {
 public:
  explicit UmaskGuard(mode_t mask) : previous_(::umask(mask)) {}
  UmaskGuard(const UmaskGuard&) = delete;
  UmaskGuard& operator=(const UmaskGuard&) = delete;
  ~UmaskGuard() { ::umask(previous_); }

 private:
  mode_t previous_;
};

// faults_ is declared before folder_, so it is built before the folder and destroyed after it.
class TextFileWriterTest : public ::testing::Test {
 protected:
  FileFaultGuard faults_;
  TempFolder folder_;
  std::string target_ = folder_.file("ov.cnf");
};

TEST_F(TextFileWriterTest, WritesEachLineFollowedByCrLf) {
  // The empty string gives a bare CR LF, and the trailing space in "Size " is kept.
  save(target_, {"Orvelle config file.", "OffX 887", "", "Size "});
  EXPECT_EQ(read_file(target_), "Orvelle config file.\r\nOffX 887\r\n\r\nSize \r\n");
  EXPECT_EQ(folder_.names(), Names{"ov.cnf"});
}

TEST_F(TextFileWriterTest, NothingWrittenGivesAnEmptyFile) {
  save(target_, {});
  EXPECT_EQ(read_file(target_), "");
}

TEST_F(TextFileWriterTest, ReplacesTheOldFileWhole) {
  write_file(target_, kOldContents);
  save(target_, {"new"});
  EXPECT_EQ(read_file(target_), "new\r\n");
  EXPECT_EQ(folder_.names(), Names{"ov.cnf"});
}

TEST_F(TextFileWriterTest, OldContentsStayInPlaceUntilClose) {
  write_file(target_, kOldContents);
  TextFileWriter writer(target_);
  writer.write_line("new");
  // Before Close, a reader still sees the whole old file.
  EXPECT_EQ(read_file(target_), kOldContents);
  writer.Close();
  EXPECT_EQ(read_file(target_), "new\r\n");
}

TEST_F(TextFileWriterTest, WriterLeftWithoutCloseKeepsTheOldFileAndLeavesNoTemporary) {
  write_file(target_, kOldContents);
  {
    TextFileWriter writer(target_);
    writer.write_line("new");
  }
  EXPECT_EQ(read_file(target_), kOldContents);
  EXPECT_EQ(folder_.names(), Names{"ov.cnf"});
}

TEST_F(TextFileWriterTest, WriterLeftWithoutCloseCreatesNothing) {
  {
    TextFileWriter writer(target_);
    writer.write_line("new");
  }
  // With no old file, an unclosed writer leaves the folder empty.
  EXPECT_EQ(folder_.names(), Names{});
}

TEST_F(TextFileWriterTest, ReplacementKeepsThePermissionsOfTheOldFile) {
  UmaskGuard umask(022);
  // Under umask 022, a new file could not get 0666, so that mode surviving the save shows it was
  // taken from the old file.
  for (mode_t mode : {0600, 0640, 0666, 0604}) {
    SCOPED_TRACE(mode);
    write_file(target_, kOldContents);
    ASSERT_EQ(::chmod(target_.c_str(), mode), 0);
    save(target_, {"new"});
    EXPECT_EQ(permissions_of(target_), mode);
  }
}

TEST_F(TextFileWriterTest, NewFileTakesItsPermissionsFromTheUmask) {
  for (mode_t mask : {022, 077, 002}) {
    SCOPED_TRACE(mask);
    UmaskGuard umask(mask);
    ::unlink(target_.c_str());
    save(target_, {"new"});
    // For example, 0666 & ~077 is 0600, & ~022 is 0644 and & ~002 is 0664.
    EXPECT_EQ(permissions_of(target_), 0666 & ~mask);
  }
}

TEST_F(TextFileWriterTest, FileWithoutAnyWritePermissionIsReadOnly) {
  struct Case {
    mode_t mode;
    bool read_only;
  };
  const Case cases[] = {
      {0444, true}, {0400, true}, {0555, true}, {0644, false}, {0600, false}, {0464, false},
  };
  for (const auto& [mode, read_only] : cases) {
    SCOPED_TRACE(mode);
    write_file(target_, kOldContents);
    ASSERT_EQ(::chmod(target_.c_str(), mode), 0);
    if (read_only) {
      try {
        TextFileWriter writer(target_);
        ADD_FAILURE() << "opened a read-only file for writing";
      } catch (const EInOutError& error) {
        EXPECT_EQ(error.ErrorCode(), 5);
        EXPECT_EQ(error.Message(), "File access denied");
      }
      EXPECT_EQ(read_file(target_), kOldContents);
      EXPECT_EQ(permissions_of(target_), mode);
    } else {
      save(target_, {"new"});
      EXPECT_EQ(read_file(target_), "new\r\n");
    }
    EXPECT_EQ(folder_.names(), Names{"ov.cnf"});
    // The mode goes back to 0644 so the next round's write_file can rewrite the file.
    ASSERT_EQ(::chmod(target_.c_str(), 0644), 0);
  }
}

TEST_F(TextFileWriterTest, UnusableTargetsAreReportedBeforeAnythingIsCreated) {
  write_file(folder_.file("plain"), kOldContents);
  ASSERT_EQ(::mkdir(folder_.file("folder").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo(folder_.file("fifo").c_str(), 0644), 0);
  struct Case {
    std::string path;
    int code;
  };
  const Case cases[] = {
      {folder_.file("missing-folder/ov.cnf"), 2},
      {folder_.file("plain/ov.cnf"), 3},
      {folder_.file(std::string(300, 'n')), 3},
      {folder_.file("folder"), 5},
      {folder_.file("fifo"), 5},
  };
  for (const auto& [path, code] : cases) {
    SCOPED_TRACE(path);
    try {
      TextFileWriter writer(path);
      ADD_FAILURE() << "opened";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.ErrorCode(), code);
    }
    // The listing is checked after each failure, so no file or temporary may appear.
    EXPECT_EQ(folder_.names(), (Names{"fifo", "folder", "plain"}));
  }
  EXPECT_EQ(read_file(folder_.file("plain")), kOldContents);
}

TEST_F(TextFileWriterTest, AClosedWriterCannotBeUsed) {
  TextFileWriter writer(target_);
  writer.Close();
  EXPECT_THROW(writer.write_line("late"), EInOutError);
  EXPECT_THROW(writer.Close(), EInOutError);
  // Closing without lines leaves an empty file, and later calls throw without changing it.
  EXPECT_EQ(read_file(target_), "");
}

// A folder that takes no new file, standing in for one without write permission (root may write
// any folder).
class FolderWithoutNewFiles : public TextFileWriterTest {
 protected:
  // Makes the create step fail with EACCES.
  void refuse_new_files() { inject_file_fault(FileStep::kCreate, EACCES); }

  ino_t inode_of(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_ino;
  }
};

TEST_F(FolderWithoutNewFiles, WritableFileIsRewrittenInPlace) {
  write_file(target_, kOldContents);
  ASSERT_EQ(::chmod(target_.c_str(), 0640), 0);
  const ino_t inode = inode_of(target_);
  refuse_new_files();
  save(target_, {"new"});
  EXPECT_EQ(read_file(target_), "new\r\n");
  // The same inode shows the file was rewritten in place, not replaced by a new one.
  EXPECT_EQ(inode_of(target_), inode);
  EXPECT_EQ(permissions_of(target_), 0640u);
  EXPECT_EQ(folder_.names(), Names{"ov.cnf"});
}

TEST_F(FolderWithoutNewFiles, LongerContentsRewrittenInPlaceAreWhole) {
  write_file(target_, "old\r\n");
  refuse_new_files();
  // The new contents are longer than the old file's "old\r\n".
  save(target_, {"new contents", "longer than the old"});
  EXPECT_EQ(read_file(target_), "new contents\r\nlonger than the old\r\n");
}

TEST_F(FolderWithoutNewFiles, FailedRewriteInPlaceKeepsTheOldFile) {
  write_file(target_, kOldContents);
  refuse_new_files();
  inject_file_fault(FileStep::kWrite, ENOSPC);
  try {
    save(target_, {"new"});
    ADD_FAILURE() << "saved in spite of the full disk";
  } catch (const EInOutError& error) {
    // ENOSPC during the in-place write gives 112, and the old contents must still be whole
    // afterwards.
    EXPECT_EQ(error.ErrorCode(), 112);
  }
  EXPECT_EQ(read_file(target_), kOldContents);
}

// With no file to rewrite, refused creation gives 5 and leaves the folder empty.
TEST_F(FolderWithoutNewFiles, FirstSaveIsAccessDeniedAndCreatesNothing) {
  refuse_new_files();
  try {
    save(target_, {"new"});
    ADD_FAILURE() << "saved in a folder that takes no new file";
  } catch (const EInOutError& error) {
    EXPECT_EQ(error.ErrorCode(), 5);
  }
  EXPECT_EQ(folder_.names(), Names{});
}

// The name becomes the test-instance suffix, step and error_number pick the injected fault, and
// code is the expected error code.
struct Fault {
  const char* name;
  FileStep step;
  int error_number;
  int code;
};

// The fixture holds its own guard, folder and target, because it derives from TestWithParam and
// not from TextFileWriterTest.
class InjectedFault : public ::testing::TestWithParam<Fault> {
 protected:
  // The folder is checked while the writer still exists: the temporary file must be gone as soon
  // as the failure is reported, not only once the writer is destroyed.
  void expect_failed_save(const Names& names_after) {
    inject_file_fault(GetParam().step, GetParam().error_number);
    // emplace inside the try lets a constructor failure be caught, while a writer that was built
    // lives on until the listing check below.
    std::optional<TextFileWriter> writer;
    try {
      writer.emplace(target_);
      writer->write_line("new");
      writer->write_line("lines");
      writer->Close();
      ADD_FAILURE() << "saved in spite of the fault";
    } catch (const EInOutError& error) {
      EXPECT_EQ(error.ErrorCode(), GetParam().code);
    }
    EXPECT_EQ(folder_.names(), names_after);
  }

  FileFaultGuard faults_;
  TempFolder folder_;
  std::string target_ = folder_.file("ov.cnf");
};

TEST_P(InjectedFault, FailedSaveKeepsTheOldFileAndLeavesNoTemporary) {
  write_file(target_, kOldContents);
  expect_failed_save(Names{"ov.cnf"});
  EXPECT_EQ(read_file(target_), kOldContents);
}

TEST_P(InjectedFault, FailedFirstSaveLeavesTheFolderEmpty) {
  expect_failed_save(Names{});
}

TEST_P(InjectedFault, NextSaveSucceedsAndWritesTheWholeFile) {
  write_file(target_, kOldContents);
  expect_failed_save(Names{"ov.cnf"});
  // A later save under the same guard must succeed and write both lines.
  save(target_, {"new", "lines"});
  EXPECT_EQ(read_file(target_), "new\r\nlines\r\n");
  EXPECT_EQ(folder_.names(), Names{"ov.cnf"});
}

// ENOSPC and EDQUOT give 112 at every step, EMFILE gives 4, EFBIG 223, EIO 31, EACCES 5 and EBUSY
// 170. The lambda names each instance after its Fault.
INSTANTIATE_TEST_SUITE_P(
    EachStep, InjectedFault,
    ::testing::Values(Fault{"CreateDiskFull", FileStep::kCreate, ENOSPC, 112},
                      Fault{"CreateTooManyOpenFiles", FileStep::kCreate, EMFILE, 4},
                      Fault{"WriteDiskFull", FileStep::kWrite, ENOSPC, 112},
                      Fault{"WriteQuotaExceeded", FileStep::kWrite, EDQUOT, 112},
                      Fault{"WriteTooLarge", FileStep::kWrite, EFBIG, 223},
                      Fault{"FlushDeviceFailure", FileStep::kFlush, EIO, 31},
                      Fault{"FlushDiskFull", FileStep::kFlush, ENOSPC, 112},
                      Fault{"ReplaceAccessDenied", FileStep::kReplace, EACCES, 5},
                      Fault{"ReplaceBusy", FileStep::kReplace, EBUSY, 170},
                      Fault{"ReplaceDiskFull", FileStep::kReplace, ENOSPC, 112}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rtl
