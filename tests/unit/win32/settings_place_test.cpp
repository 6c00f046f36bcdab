#include "win32_desktop.h"
// The layer's headers come first, then the system's (see system_headers.h).
#include "vcl/win32/system_headers.h"
// After windows.h, which it builds on.
#include <shlobj.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "rtl/exceptions.h"
#include "rtl/files.h"
#include "rtl/text_file.h"

namespace {

namespace fs = std::filesystem;

const std::string kHeader = "Orvelle config file.\r\n";

void write(const fs::path& path, const std::string& contents) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << contents;
}

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path application_data() {
  char folder[MAX_PATH] = {};
  EXPECT_EQ(::SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder), S_OK);
  return folder;
}

// Answers the first message box the program opens, as a user reads it and presses OK, and keeps
// its text; gives up after ten seconds if none opens.
class MessageBoxReader {
 public:
  MessageBoxReader() : reader_([this] { read_and_answer(); }) {}
  MessageBoxReader(const MessageBoxReader&) = delete;
  MessageBoxReader& operator=(const MessageBoxReader&) = delete;
  ~MessageBoxReader() {
    if (reader_.joinable())
      reader_.join();
  }

  // The box's text, once it has been answered; empty when none opened.
  std::string text() {
    if (reader_.joinable())
      reader_.join();
    return text_;
  }

 private:
  // The box is found as soon as it exists, which may be before its text is in it.
  void read_and_answer() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    ::HWND box = nullptr;
    while (text_.empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      box = ::FindWindowA("#32770", nullptr);
      if (box != nullptr)
        ::EnumChildWindows(box, collect_static_text, reinterpret_cast<LPARAM>(&text_));
    }
    if (box != nullptr)
      ::PostMessageA(box, WM_COMMAND, IDOK, 0);
  }

  static BOOL CALLBACK collect_static_text(::HWND child, LPARAM text) {
    char class_name[16] = {};
    char line[1024] = {};
    ::GetClassNameA(child, class_name, sizeof class_name);
    if (::lstrcmpiA(class_name, "Static") == 0 && ::GetWindowTextA(child, line, sizeof line) > 0)
      *reinterpret_cast<std::string*>(text) += line;
    return TRUE;
  }

  std::string text_;
  std::thread reader_;
};

// The clock's own load and save on the real system, with the program in a folder of the test's
// and the user's "Orvelle" folder under the application data set aside while the test runs.
class WindowsSettingsPlace : public Win32Desktop {
 protected:
  WindowsSettingsPlace() {
    std::random_device random;
    program_folder_ =
        fs::temp_directory_path() / ("orvelle-place-test-" + std::to_string(random()));
    fs::create_directories(program_folder_);
    rtl::set_executable_path_override((program_folder_ / "orvelle.exe").string());
    if (fs::exists(users_folder())) {
      set_aside_ = users_folder().string() + ".set-aside-by-test";
      fs::rename(users_folder(), *set_aside_);
    }
  }
  ~WindowsSettingsPlace() override {
    if (read_only_)
      set_read_only_under_wine(program_folder_, false);
    ::SetFileAttributesA(beside_program().string().c_str(), FILE_ATTRIBUTE_NORMAL);
    std::error_code ignored;
    fs::remove_all(program_folder_, ignored);
    fs::remove_all(users_folder(), ignored);
    if (set_aside_)
      fs::rename(*set_aside_, users_folder());
  }

  fs::path beside_program() const { return program_folder_ / "ov.cnf"; }
  static fs::path users_folder() { return application_data() / "Orvelle"; }
  static fs::path users_own() { return users_folder() / "ov.cnf"; }
  // As an install for everyone in Program Files is to a user. The tests run under Wine as root,
  // whom no right stops, and Wine keeps no read-only attribute on a folder; the program counts a
  // folder without write permission as read-only for everyone, and Wine shows one so, so the
  // folder loses its write permission through the system beneath Wine.
  void install_for_everyone() {
    ASSERT_TRUE(set_read_only_under_wine(program_folder_, true));
    read_only_ = true;
  }
  // Wine runs a program of the system beneath it like one of its own, but tells nothing of its
  // end: the attribute shows when it is done.
  static bool set_read_only_under_wine(const fs::path& folder, bool read_only) {
    using UnixFileName = char*(CDECL*)(LPCWSTR);
    const auto unix_file_name = reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
    if (unix_file_name == nullptr)
      return false;
    char* name = unix_file_name(folder.wstring().c_str());
    std::string command = std::string("Z:\\bin\\chmod ") + (read_only ? "555 " : "755 ") + name;
    ::HeapFree(::GetProcessHeap(), 0, name);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process)) {
      return false;
    }
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    for (int attempt = 0; attempt < 200; ++attempt) {
      const DWORD attributes = ::GetFileAttributesA(folder.string().c_str());
      if (((attributes & FILE_ATTRIBUTE_READONLY) != 0) == read_only)
        return true;
      ::Sleep(50);
    }
    return false;
  }
  void put_shared_file(const std::string& contents) const {
    write(beside_program(), contents);
    ASSERT_TRUE(::SetFileAttributesA(beside_program().string().c_str(), FILE_ATTRIBUTE_READONLY));
  }

  fs::path program_folder_;
  bool read_only_ = false;
  std::optional<std::string> set_aside_;
};

TEST_F(WindowsSettingsPlace, WritableFolderKeepsTheFileBesideTheProgram) {
  form().LoadConfig();
  form().Tiny1Click(nullptr);
  EXPECT_EQ(read(beside_program()).substr(0, kHeader.size()), kHeader);
  EXPECT_NE(read(beside_program()).find("Size Tiny\r\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(users_folder()));
}

TEST_F(WindowsSettingsPlace, InstallForEveryoneSavesInTheUsersApplicationData) {
  install_for_everyone();
  form().LoadConfig();
  form().Large1Click(nullptr);
  EXPECT_NE(read(users_own()).find("Size Large\r\n"), std::string::npos);
  EXPECT_FALSE(fs::exists(beside_program()));
}

// The shared file gives the settings until the user has a file of their own, which then wins;
// the shared file is never written.
TEST_F(WindowsSettingsPlace, SharedFileGivesTheSettingsUntilTheUserHasOne) {
  put_shared_file(kHeader + "Size Huge\r\n");
  install_for_everyone();
  form().LoadConfig();
  EXPECT_EQ(form().Width(), 250);
  form().Medium1Click(nullptr);
  EXPECT_NE(read(users_own()).find("Size Medium\r\n"), std::string::npos);
  EXPECT_EQ(read(beside_program()), kHeader + "Size Huge\r\n");

  write(users_own(), kHeader + "Size Tiny\r\n");
  form().LoadConfig();
  EXPECT_EQ(form().Width(), 100);
  EXPECT_EQ(read(beside_program()), kHeader + "Size Huge\r\n");
}

// A file another program held without sharing at start ("I/O error 32") is kept as ov.cnf.old
// by the first save once the hold is gone.
TEST_F(WindowsSettingsPlace, FileHeldAtStartIsKeptByTheFirstSave) {
  const std::string old = kHeader + "Size Huge\r\n";
  write(beside_program(), old);
  HANDLE hold = ::CreateFileA(beside_program().string().c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(hold, INVALID_HANDLE_VALUE);
  try {
    form().LoadConfig();
    ADD_FAILURE() << "read a file held without sharing";
  } catch (const rtl::EInOutError& error) {
    EXPECT_EQ(error.ErrorCode(), ERROR_SHARING_VIOLATION);
  }
  ::CloseHandle(hold);
  {
    // A program without a terminal tells the user in a box.
    MessageBoxReader box;
    form().Small1Click(nullptr);
    const std::string text = box.text();
    EXPECT_NE(text.find("ov.cnf.old"), std::string::npos) << text;
  }
  EXPECT_NE(read(beside_program()).find("Size Small\r\n"), std::string::npos);
  EXPECT_EQ(read(program_folder_ / "ov.cnf.old"), old);
}

// Two clocks of one user started from the same file they could not read: the first one's save
// keeps it as ov.cnf.old, and the second one's save leaves that kept file as it is, saves over
// the first one's file and says so in a box.
TEST_F(WindowsSettingsPlace, SecondClockLeavesTheFirstOnesKeptFileAlone) {
  const std::string unread = "Orvelle config file \r\nSize Huge\r\n";
  write(beside_program(), unread);
  form().LoadConfig();
  {
    rtl::TextFileWriter first_clock(beside_program().string(), rtl::TextFileWriter::OldFile::kKept);
    first_clock.write_line("Orvelle config file.");
    first_clock.write_line("Size Tiny");
    first_clock.Close();
  }
  {
    MessageBoxReader box;
    form().Small1Click(nullptr);
    const std::string text = box.text();
    EXPECT_NE(text.find("another program has changed it since"), std::string::npos) << text;
  }
  EXPECT_NE(read(beside_program()).find("Size Small\r\n"), std::string::npos);
  EXPECT_EQ(read(program_folder_ / "ov.cnf.old"), unread);
}

}  // namespace
