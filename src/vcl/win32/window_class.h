#pragma once

#include "vcl/win32/system_headers.h"

namespace vcl::win32 {

// Registers the class on first use and gives its name.
const char* window_class(const char* name, WNDPROC procedure, UINT style = 0);

// The object a window was created for, handed over through CreateWindowEx's last argument.
template <typename T>
T* window_object(::HWND window, UINT message, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* object = static_cast<T*>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams);
    ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
    return object;
  }
  return reinterpret_cast<T*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
}

// A failed system call, with the system's own description.
[[noreturn]] void fail(const char* what);

}  // namespace vcl::win32
