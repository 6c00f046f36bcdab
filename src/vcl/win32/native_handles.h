#pragma once

#include "vcl/win32/system_headers.h"

// The layer's handles are the system's own, behind opaque pointer types.
namespace vcl::win32 {

inline ::HWND native(vcl::HWND window) {
  return reinterpret_cast<::HWND>(window);
}
inline ::HRGN native(vcl::HRGN region) {
  return reinterpret_cast<::HRGN>(region);
}
inline vcl::HWND layer_handle(::HWND window) {
  return reinterpret_cast<vcl::HWND>(window);
}
inline vcl::HRGN layer_handle(::HRGN region) {
  return reinterpret_cast<vcl::HRGN>(region);
}

}  // namespace vcl::win32
