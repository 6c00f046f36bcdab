#pragma once

#include "rtl/file_faults.h"

namespace rtl {

// Keeps an injected fault that a test left unused from reaching the next test.
class FileFaultGuard {
 public:
  FileFaultGuard() { clear_file_faults(); }
  FileFaultGuard(const FileFaultGuard&) = delete;
  FileFaultGuard& operator=(const FileFaultGuard&) = delete;
  ~FileFaultGuard() { clear_file_faults(); }
};

}  // namespace rtl
