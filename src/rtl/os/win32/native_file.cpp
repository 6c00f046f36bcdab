#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <utility>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/file_faults.h"
#include "rtl/files.h"
#include "rtl/io_error.h"
#include "rtl/native_file.h"
#include "rtl/os.h"
#include "rtl/os/win32/system_error.h"
#include "rtl/temporary_name.h"

namespace rtl {

namespace {

HANDLE native(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// An injected fault names an errno value, as on every system; it fails the way
// that value reads.
void fail_if_faulted(FileStep step) {
  if (auto error = take_file_fault(step))
    throw EInOutError(io_error_code(*error));
}

// Only a plain file on a disk is opened: a folder or a device would not give us
// a file's contents, so it is refused as access denied. The share mode is the
// lock: nobody may write the file meanwhile, but readers share with readers,
// and the writer lets a program that has the file open for reading keep it
// and lets its replacement be renamed over the name.
HANDLE open_plain_file(const std::string& path, DWORD access, DWORD share_mode) {
  HANDLE handle = ::CreateFileA(path.c_str(), access, share_mode, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    fail_with_last_error();
  if (::GetFileType(handle) != FILE_TYPE_DISK) {
    ::CloseHandle(handle);
    fail_with_system_error(ERROR_ACCESS_DENIED);
  }
  return handle;
}

DWORD attributes_of(std::intptr_t handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(native(handle), &information))
    fail_with_last_error();
  return information.dwFileAttributes;
}

// What another program holding the old file open makes the replacement fail with.
bool held_by_another_program(DWORD error) {
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_ACCESS_DENIED;
}

// Whether the file at `path` is owned by the user this process runs as.
bool belongs_to_this_user(const std::string& path) {
  DWORD size = 0;
  ::GetFileSecurityA(path.c_str(), OWNER_SECURITY_INFORMATION, nullptr, 0, &size);
  std::vector<char> descriptor(size);
  PSID owner = nullptr;
  BOOL defaulted = FALSE;
  if (size == 0 ||
      !::GetFileSecurityA(path.c_str(), OWNER_SECURITY_INFORMATION, descriptor.data(), size,
                          &size) ||
      !::GetSecurityDescriptorOwner(descriptor.data(), &owner, &defaulted) || owner == nullptr) {
    return false;
  }
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
    return false;
  ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<char> user(size);
  const bool same = size != 0 &&
                    ::GetTokenInformation(token, TokenUser, user.data(), size, &size) &&
                    ::EqualSid(owner, reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid);
  ::CloseHandle(token);
  return same;
}

std::uint64_t as_count(const FILETIME& time) {
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FileIdentity identity_from(const BY_HANDLE_FILE_INFORMATION& information) {
  return {
      information.dwVolumeSerialNumber,
      (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow,
      (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow,
      static_cast<std::int64_t>(as_count(information.ftLastWriteTime))};
}

}  // namespace

FileIdentity NativeFile::identity() const {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(native(handle_), &information))
    fail_with_last_error();
  return identity_from(information);
}

// Opening for no access at all asks nothing of the file's sharing, so a file another program
// holds locked answers too.
std::optional<FileIdentity> identity_of(const std::string& path) {
  HANDLE handle =
      ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = ::GetFileInformationByHandle(handle, &information);
  ::CloseHandle(handle);
  if (!known)
    return std::nullopt;
  return identity_from(information);
}

void NativeFile::close_quietly(std::intptr_t handle) noexcept {
  ::CloseHandle(native(handle));
}

// Links at the settings' own place are the user's alone on Windows (their profile), so the
// rule has nothing to refuse there.
NativeFile NativeFile::open_shared(const std::string& path, Links) {
  return NativeFile(
      reinterpret_cast<std::intptr_t>(open_plain_file(path, GENERIC_READ, FILE_SHARE_READ)), path);
}

std::optional<NativeFile> NativeFile::open_exclusive_if_exists(const std::string& path, Links) {
  try {
    return NativeFile(reinterpret_cast<std::intptr_t>(
                          open_plain_file(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE)),
                      path);
  } catch (const EInOutError& error) {
    if (error.ErrorCode() == ERROR_FILE_NOT_FOUND)
      return std::nullopt;
    throw;
  }
}

NativeFile NativeFile::open_for_rewrite(const std::string& path) {
  return NativeFile(
      reinterpret_cast<std::intptr_t>(open_plain_file(path, GENERIC_WRITE, FILE_SHARE_READ)), path);
}

NativeFile NativeFile::create_beside(const std::string& target) {
  // CREATE_NEW never truncates someone's file planted under the name.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = temporary_name_beside(target);
    fail_if_faulted(FileStep::kCreate);
    HANDLE handle = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE)
      return NativeFile(reinterpret_cast<std::intptr_t>(handle), path);
    if (::GetLastError() != ERROR_FILE_EXISTS)
      fail_with_last_error();
  }
  fail_with_system_error(ERROR_FILE_EXISTS);
}

// The file's security settings are the system's to enforce when it is replaced;
// the read-only attribute is the one permission the file itself carries.
bool NativeFile::may_write() const {
  return (attributes_of(handle_) & FILE_ATTRIBUTE_READONLY) == 0;
}

// The rights are asked of the system by opening the file for writing, which changes nothing in
// it. A program that holds it open without sharing answers for the moment only, not for the
// rights, so the file counts as writable then.
bool may_write_file(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    return false;
  }
  HANDLE handle = ::CreateFileA(path.c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return ::GetLastError() == ERROR_SHARING_VIOLATION;
  const bool on_disk = ::GetFileType(handle) == FILE_TYPE_DISK;
  ::CloseHandle(handle);
  return on_disk;
}

// The read-only attribute is the only permission a file of ours carries; a
// writable target has nothing to copy.
void NativeFile::copy_permissions_from(const NativeFile&) {}

std::size_t NativeFile::read_some(char* buffer, std::size_t size) {
  fail_if_faulted(FileStep::kRead);
  DWORD count = 0;
  if (!::ReadFile(native(handle_), buffer, static_cast<DWORD>(size), &count, nullptr))
    fail_with_last_error();
  return count;
}

void NativeFile::write_all(std::string_view data) {
  while (!data.empty()) {
    fail_if_faulted(FileStep::kWrite);
    DWORD count = 0;
    if (!::WriteFile(native(handle_), data.data(), static_cast<DWORD>(data.size()), &count,
                     nullptr)) {
      fail_with_last_error();
    }
    data.remove_prefix(count);
  }
}

void NativeFile::set_size(std::uint64_t size) {
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(size);
  if (!::SetFilePointerEx(native(handle_), end, nullptr, FILE_BEGIN) ||
      !::SetEndOfFile(native(handle_))) {
    fail_with_last_error();
  }
}

void NativeFile::sync() {
  fail_if_faulted(FileStep::kFlush);
  if (!::FlushFileBuffers(native(handle_)))
    fail_with_last_error();
}

void NativeFile::close() {
  HANDLE handle = native(std::exchange(handle_, kNoHandle));
  if (!::CloseHandle(handle))
    fail_with_last_error();
}

std::string final_target(const std::string& path) {
  return path;
}

// Windows cannot put a file in the place of one that is held open.
bool os::replaces_open_files() {
  return false;
}

// A virus scanner or an indexer opens a file for a moment without letting it be
// replaced; the replacement waits out such a moment, about a second in all,
// before the failure is reported.
void replace_file(const std::string& source, const std::string& target) {
  fail_if_faulted(FileStep::kReplace);
  constexpr int kAttempts = 10;
  constexpr DWORD kPauseMs = 100;
  for (int attempt = 1;; ++attempt) {
    if (::MoveFileExA(source.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return;
    }
    const DWORD error = ::GetLastError();
    if (attempt == kAttempts || !held_by_another_program(error))
      fail_with_system_error(error);
    ::Sleep(kPauseMs);
  }
}

void remove_file_quietly(const std::string& path) noexcept {
  ::DeleteFileA(path.c_str());
}

void remove_stale_temporaries(const std::string& target) noexcept {
  const std::string folder = extract_file_path(target);
  WIN32_FIND_DATAA found{};
  HANDLE search = ::FindFirstFileA((folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE)
    return;
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  // File times count 100-nanosecond steps.
  constexpr std::uint64_t kMinute = 60ull * 10'000'000ull;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        is_temporary_name_of(target, found.cFileName) &&
        as_count(found.ftLastWriteTime) + kMinute < as_count(now) &&
        belongs_to_this_user(folder + found.cFileName)) {
      ::DeleteFileA((folder + found.cFileName).c_str());
    }
  } while (::FindNextFileA(search, &found));
  ::FindClose(search);
}

}  // namespace rtl
