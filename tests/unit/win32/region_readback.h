#pragma once

#include "region/region.h"
#include "vcl/win32/system_headers.h"

// The region a window holds, read back from the system and brought into the canonical band form
// of our own engine, so the two compare rectangle for rectangle.
region::Region installed_region(::HWND window);
