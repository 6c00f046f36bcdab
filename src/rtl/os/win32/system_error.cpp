/*
 * Turns a Windows error code into a thrown EInOutError, folding a few close codes into the classic
 * one they resemble; fail_with_last_error reads the calling thread's last error first.
 */
#include "rtl/os/win32/system_error.h"

#include <windows.h>

#include "rtl/exceptions.h"

namespace rtl {

// Only the near relatives of the classic codes are folded in.
void fail_with_system_error(unsigned long system_error) {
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
      // Every other code is carried as it is, only converted to int.
      throw EInOutError(static_cast<int>(system_error));
  }
}

void fail_with_last_error() {
  fail_with_system_error(::GetLastError());
}

}  // namespace rtl
