#include "vcl/win32/window_class.h"

#include <set>
#include <string>

#include "vcl/platform/backend_error.h"
#include "vcl/platform/backend_faults.h"

namespace vcl::win32 {

// Every window is created right after its class is asked for, so an injected window fault fails
// here, as a system out of window memory would fail the creation.
const char* window_class(const char* name, WNDPROC procedure, UINT style) {
  if (platform::take_backend_fault(platform::BackendStep::kWindow)) {
    ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    fail("CreateWindowEx");
  }
  static std::set<std::string> registered;
  if (registered.count(name) == 0) {
    WNDCLASSEXA description{};
    description.cbSize = sizeof description;
    description.style = style;
    description.lpfnWndProc = procedure;
    description.lpszClassName = name;
    description.hInstance = ::GetModuleHandleA(nullptr);
    description.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    if (::RegisterClassExA(&description) == 0)
      fail("RegisterClassEx");
    registered.insert(name);
  }
  return name;
}

void fail(const char* what) {
  const DWORD error = ::GetLastError();
  char text[512] = {};
  ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                   text, sizeof text, nullptr);
  std::string message = std::string(what) + " failed: " + text;
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
    message.pop_back();
  throw platform::BackendError(message);
}

}  // namespace vcl::win32
