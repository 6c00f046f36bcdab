#include "vcl/program_answer.h"

#include <cstdio>

#include "vcl/win32/system_headers.h"

namespace vcl {

HostSystem host_system() {
  return HostSystem::kWindows;
}

// A program of the Windows subsystem has no console to write to, and no window of its own yet to
// own the box. Where not even the box can be shown, the words go to the standard error stream,
// which whoever started it may still read.
void show_program_answer(const std::string& text, bool is_error) {
  const UINT icon = is_error ? MB_ICONSTOP : MB_ICONINFORMATION;
  if (::MessageBoxA(nullptr, text.c_str(), "Orvelle", MB_OK | icon | MB_TOPMOST) == 0) {
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
  }
}

}  // namespace vcl
