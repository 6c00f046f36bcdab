#pragma once

#include "vcl/win32/system_headers.h"

namespace vcl::win32 {

// The application window of this process, the owner of the forms, menus and dialogs; null
// before it is made and after it is gone.
::HWND application_window();

}  // namespace vcl::win32
