#include "vcl/win32/window_class.h"

#include <set>
#include <stdexcept>
#include <string>

namespace vcl::win32 {

const char* window_class(const char* name, WNDPROC procedure, UINT style) {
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
  throw std::runtime_error(message);
}

}  // namespace vcl::win32
