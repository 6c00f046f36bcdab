#include <windows.h>

#include <cerrno>
#include <utility>

#include "rtl/exceptions.h"
#include "rtl/file_faults.h"
#include "rtl/files.h"
#include "rtl/io_error.h"
#include "rtl/native_file.h"
#include "rtl/temporary_name.h"

namespace rtl {

namespace {

HANDLE native(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// The system's classic error codes are the codes an EInOutError carries; only
// their near relatives are folded in.
[[noreturn]] void fail(DWORD system_error) {
  switch (system_error) {
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
      throw EInOutError(ERROR_PATH_NOT_FOUND);
    case ERROR_LOCK_VIOLATION:
      throw EInOutError(ERROR_SHARING_VIOLATION);
    case ERROR_HANDLE_DISK_FULL:
      throw EInOutError(ERROR_DISK_FULL);
    default:
      throw EInOutError(static_cast<int>(system_error));
  }
}

[[noreturn]] void fail_with_last_error() {
  fail(::GetLastError());
}

// An injected fault names an errno value, as on every system; it fails the way
// that value reads.
void fail_if_faulted(FileStep step) {
  if (auto error = take_file_fault(step))
    throw EInOutError(io_error_code(*error));
}

// Only a plain file on a disk is opened: a folder or a device would not give us
// a file's contents, so it is refused as access denied. The share mode is the
// lock: readers share with readers, the writer shares with nobody but lets its
// replacement be renamed over the name.
HANDLE open_plain_file(const std::string& path, DWORD share_mode) {
  HANDLE handle = ::CreateFileA(path.c_str(), GENERIC_READ, share_mode, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    fail_with_last_error();
  if (::GetFileType(handle) != FILE_TYPE_DISK) {
    ::CloseHandle(handle);
    fail(ERROR_ACCESS_DENIED);
  }
  return handle;
}

DWORD attributes_of(std::intptr_t handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(native(handle), &information))
    fail_with_last_error();
  return information.dwFileAttributes;
}

}  // namespace

void NativeFile::close_quietly(std::intptr_t handle) noexcept {
  ::CloseHandle(native(handle));
}

NativeFile NativeFile::open_shared(const std::string& path) {
  return NativeFile(reinterpret_cast<std::intptr_t>(open_plain_file(path, FILE_SHARE_READ)), path);
}

std::optional<NativeFile> NativeFile::open_exclusive_if_exists(const std::string& path) {
  try {
    return NativeFile(reinterpret_cast<std::intptr_t>(open_plain_file(path, FILE_SHARE_DELETE)),
                      path);
  } catch (const EInOutError& error) {
    if (error.ErrorCode() == ERROR_FILE_NOT_FOUND)
      return std::nullopt;
    throw;
  }
}

NativeFile NativeFile::create_beside(const std::string& target) {
  // CREATE_NEW never truncates someone's file planted under the name.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = temporary_name_beside(target);
    fail_if_faulted(FileStep::create);
    HANDLE handle = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE)
      return NativeFile(reinterpret_cast<std::intptr_t>(handle), path);
    if (::GetLastError() != ERROR_FILE_EXISTS)
      fail_with_last_error();
  }
  fail(ERROR_FILE_EXISTS);
}

bool NativeFile::is_read_only() const {
  return (attributes_of(handle_) & FILE_ATTRIBUTE_READONLY) != 0;
}

// The read-only attribute is the only permission a file of ours carries; a
// writable target has nothing to copy.
void NativeFile::copy_permissions_from(const NativeFile&) {}

std::string NativeFile::read_all() {
  std::string contents;
  char chunk[65536];
  for (;;) {
    DWORD count = 0;
    if (!::ReadFile(native(handle_), chunk, sizeof chunk, &count, nullptr))
      fail_with_last_error();
    if (count == 0)
      return contents;
    contents.append(chunk, count);
  }
}

void NativeFile::write_all(std::string_view data) {
  while (!data.empty()) {
    fail_if_faulted(FileStep::write);
    DWORD count = 0;
    if (!::WriteFile(native(handle_), data.data(), static_cast<DWORD>(data.size()), &count,
                     nullptr)) {
      fail_with_last_error();
    }
    data.remove_prefix(count);
  }
}

void NativeFile::sync() {
  fail_if_faulted(FileStep::flush);
  if (!::FlushFileBuffers(native(handle_)))
    fail_with_last_error();
}

void NativeFile::close() {
  HANDLE handle = native(std::exchange(handle_, no_handle));
  if (!::CloseHandle(handle))
    fail_with_last_error();
}

void replace_file(const std::string& source, const std::string& target) {
  fail_if_faulted(FileStep::replace);
  if (!::MoveFileExA(source.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    fail_with_last_error();
  }
}

void remove_file_quietly(const std::string& path) noexcept {
  ::DeleteFileA(path.c_str());
}

}  // namespace rtl
