#pragma once

// The layer's headers come before the system's: windows.h defines many of the layer's constant
// names (WM_LBUTTONDOWN, GW_OWNER, RGN_OR, RUSSIAN_CHARSET...) as macros, which would rewrite
// their declarations. Past this header the backend uses the system's macros, which carry the
// same values, and never names those constants through the layer.
#include "vcl/application.h"
#include "vcl/dialogs.h"
#include "vcl/forms.h"
#include "vcl/graphics.h"
#include "vcl/menus.h"
#include "vcl/platform/backend.h"
#include "vcl/regions.h"
#include "vcl/types.h"
#include "vcl/window_services.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <commdlg.h>
