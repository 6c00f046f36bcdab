#include <windows.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "gtest/gtest.h"
#include "rtl/exceptions.h"
#include "rtl/file_faults.h"
#include "rtl/text_file.h"

namespace {

// Another program's hold on a file, as a virus scanner or an indexer takes it: open for reading,
// letting others read and write, but not letting the file be replaced.
class OtherProgramsHold {
 public:
  OtherProgramsHold(const std::string& path, DWORD share)
      : handle_(::CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  OtherProgramsHold(const OtherProgramsHold&) = delete;
  OtherProgramsHold& operator=(const OtherProgramsHold&) = delete;
  ~OtherProgramsHold() { release(); }

  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
  void release() {
    if (held())
      ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

class WindowsSave : public testing::Test {
 protected:
  WindowsSave() {
    std::random_device random;
    folder_ = std::filesystem::temp_directory_path() /
              ("orvelle-saving-test-" + std::to_string(random()));
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "ov.cnf").string();
    write(path_, "old\r\n");
  }
  ~WindowsSave() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  static void write(const std::string& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void save() {
    rtl::TextFileWriter writer(path_);
    writer.write_line("new");
    writer.Close();
  }
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_),
                                                  std::filesystem::directory_iterator()));
  }

  std::filesystem::path folder_;
  std::string path_;
};

// A program that has the file open for reading neither keeps the save from starting nor, once it
// lets go within about a second, from putting the new file in place.
TEST_F(WindowsSave, SaveWaitsOutABriefHoldOfAnotherProgram) {
  struct Case {
    const char* name;
    DWORD share;
  };
  const Case cases[] = {
      {"shares everything", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
      {"shares reading and writing", FILE_SHARE_READ | FILE_SHARE_WRITE},
      {"shares reading only", FILE_SHARE_READ},
  };
  for (const auto& [name, share] : cases) {
    SCOPED_TRACE(name);
    write(path_, "old\r\n");
    OtherProgramsHold reader(path_, share);
    ASSERT_TRUE(reader.held());
    std::thread letting_go([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      reader.release();
    });
    EXPECT_NO_THROW(save());
    letting_go.join();
    EXPECT_EQ(read(path_), "new\r\n");
    EXPECT_EQ(entries(), 1u);
  }
}

TEST_F(WindowsSave, HoldThatLastsIsReportedAndTheOldFileStays) {
  OtherProgramsHold scanner(path_, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_TRUE(scanner.held());
  try {
    save();
    ADD_FAILURE() << "replaced a file another program holds";
  } catch (const rtl::EInOutError& error) {
    EXPECT_TRUE(error.ErrorCode() == ERROR_SHARING_VIOLATION ||
                error.ErrorCode() == ERROR_ACCESS_DENIED)
        << error.ErrorCode();
  }
  scanner.release();
  EXPECT_EQ(read(path_), "old\r\n");
  EXPECT_EQ(entries(), 1u);
}

// A save killed before its replacement leaves its temporary file; the next good save removes it
// once it is over a minute old, and leaves a younger one, which may belong to a save under way.
TEST_F(WindowsSave, GoodSaveRemovesItsOwnOldTemporaries) {
  const std::string stale = (folder_ / ".ov.cnf.aB3xY9").string();
  const std::string fresh = (folder_ / ".ov.cnf.Fresh1").string();
  write(stale, "half a save");
  write(fresh, "a save under way");
  HANDLE file = ::CreateFileA(stale.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER then{};
  then.LowPart = now.dwLowDateTime;
  then.HighPart = now.dwHighDateTime;
  then.QuadPart -= 120ull * 10'000'000ull;
  const FILETIME two_minutes_ago{then.LowPart, then.HighPart};
  ASSERT_TRUE(::SetFileTime(file, nullptr, nullptr, &two_minutes_ago));
  ::CloseHandle(file);
  save();
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(fresh));
  EXPECT_EQ(entries(), 2u);
}

// A folder that takes no new file (standing in: the creation of the temporary file refused) but
// a file that may be written: the file is rewritten in place, whole.
TEST_F(WindowsSave, FolderWithoutNewFilesGetsTheFileRewrittenInPlace) {
  write(path_, "old contents, longer than the new ones\r\n");
  rtl::inject_file_fault(rtl::FileStep::kCreate, EACCES);
  save();
  rtl::clear_file_faults();
  EXPECT_EQ(read(path_), "new\r\n");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(WindowsSave, ReadOnlyFileIsAccessDeniedAndKeepsItsContents) {
  ASSERT_TRUE(::SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY));
  try {
    save();
    ADD_FAILURE() << "replaced a read-only file";
  } catch (const rtl::EInOutError& error) {
    EXPECT_EQ(error.ErrorCode(), ERROR_ACCESS_DENIED);
  }
  ::SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(read(path_), "old\r\n");
  EXPECT_EQ(entries(), 1u);
}

}  // namespace
