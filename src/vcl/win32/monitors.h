#pragma once

namespace vcl::win32 {

// The system said the displays or the work area changed (WM_DISPLAYCHANGE, WM_SETTINGCHANGE with
// SPI_SETWORKAREA): whoever watches the layout looks at it again.
void monitor_layout_changed();

}  // namespace vcl::win32
