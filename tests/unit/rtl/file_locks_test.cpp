/*
 * Checks the flock-based sharing between TextFileReader and TextFileWriter: readers share a file,
 * a writer needs it to itself, and a refusal surfaces as EInOutError code 32. ForeignLock plays
 * the other program holding a lock. SetUp writes "old\r\n" to ov.cnf before each test.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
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

// Another program's hold on the file. flock locks belong to an open file description, so a
// second open() in this process conflicts exactly as another process would.
class ForeignLock {
 public:
  // LOCK_NB makes a conflicting lock fail the test at once instead of hanging it. The lock goes
  // away when the destructor closes the descriptor.
  ForeignLock(const std::string& path, int operation)
      : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    EXPECT_GE(descriptor_, 0);
    EXPECT_EQ(::flock(descriptor_, operation | LOCK_NB), 0);
  }
  ForeignLock(const ForeignLock&) = delete;
  ForeignLock& operator=(const ForeignLock&) = delete;
  ~ForeignLock() { ::close(descriptor_); }

 private:
  int descriptor_;
};

// Runs open and returns the code of the EInOutError it throws, or 0 when nothing is thrown.
template <typename Open>
int failure_code(Open open) {
  try {
    open();
  } catch (const EInOutError& error) {
    return error.ErrorCode();
  }
  return 0;
}

class FileLocksTest : public ::testing::Test {
 protected:
  void SetUp() override { write_file(target_, "old\r\n"); }

  TempFolder folder_;
  // This initialiser can use folder_ because members are initialised in declaration order.
  std::string target_ = folder_.file("ov.cnf");
};

TEST_F(FileLocksTest, ReaderIsTurnedAwayWhileAnotherProgramWritesTheFile) {
  ForeignLock writer(target_, LOCK_EX);
  EXPECT_EQ(failure_code([&] { TextFileReader reader(target_); }), 32);
}

TEST_F(FileLocksTest, WriterIsTurnedAwayWhileAnotherProgramReadsTheFile) {
  ForeignLock reader(target_, LOCK_SH);
  EXPECT_EQ(failure_code([&] { TextFileWriter writer(target_); }), 32);
  // The refused writer leaves the old contents in place and no extra file beside it.
  EXPECT_EQ(read_file(target_), "old\r\n");
  EXPECT_EQ(folder_.names(), Names{"ov.cnf"});
}

TEST_F(FileLocksTest, ReadersShareTheFile) {
  ForeignLock other_reader(target_, LOCK_SH);
  TextFileReader first(target_);
  TextFileReader second(target_);
  // Both readers get the line without its CRLF ending.
  EXPECT_EQ(first.read_line(), "old");
  EXPECT_EQ(second.read_line(), "old");
}

TEST_F(FileLocksTest, ClosingTheReaderLetsAWriterIn) {
  TextFileReader reader(target_);
  EXPECT_EQ(failure_code([&] { TextFileWriter writer(target_); }), 32);
  // Close releases the reader's lock while the object is still in scope, so the writer that
  // follows is let in.
  reader.Close();
  TextFileWriter writer(target_);
  writer.write_line("new");
  writer.Close();
  EXPECT_EQ(read_file(target_), "new\r\n");
}

TEST_F(FileLocksTest, WriterHoldsTheOldFileUntilTheNewOneReplacesIt) {
  TextFileWriter writer(target_);
  writer.write_line("new");
  // Until Close, the open writer keeps readers of the old file out. After Close, a reader sees the
  // new line.
  EXPECT_EQ(failure_code([&] { TextFileReader reader(target_); }), 32);
  writer.Close();
  TextFileReader reader(target_);
  EXPECT_EQ(reader.read_line(), "new");
}

}  // namespace
}  // namespace rtl
