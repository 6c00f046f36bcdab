#pragma once

#include "vcl/win32/system_headers.h"

// The resolution of the monitor a window stands on, and the messages Windows sends a
// per-monitor aware window when it changes.
namespace vcl::win32 {

inline constexpr UINT kDpiChangedMessage = 0x02E0;        // WM_DPICHANGED
inline constexpr UINT kGetDpiScaledSizeMessage = 0x02E4;  // WM_GETDPISCALEDSIZE

// GetDpiForWindow where the system has it (Windows 10 1607 on), else the screen's LOGPIXELSX.
int window_dpi(::HWND window);

// WM_DPICHANGED: the window takes the top-left corner of the suggested rectangle, then the form
// rebuilds itself at the new resolution and gives the window its size.
void follow_dpi_change(TForm& form, ::HWND window, WPARAM wparam, LPARAM lparam);

// WM_GETDPISCALEDSIZE: the size the window will have at the new resolution, so that Windows
// suggests a rectangle of that size and does not scale the window on its own. The clock's sides
// are whole pixels at every resolution; its present size times the ratio of the resolutions
// comes within a pixel of them.
LRESULT answer_dpi_scaled_size(TForm& form, WPARAM wparam, LPARAM lparam);

}  // namespace vcl::win32
