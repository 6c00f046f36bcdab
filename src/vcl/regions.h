#pragma once

#include "vcl/types.h"

// Window regions under the names the clock was designed with. The backend owns the objects:
// every Create* makes one live object, DeleteObject frees it, and SetWindowRgn hands it to the
// window, which frees the region it held before.
namespace vcl {

constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;
constexpr int RGN_OR = 2;

// CombineRgn results.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

HRGN CreatePolygonRgn(const TPoint* points, int count, int fill_mode);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
bool DeleteObject(HRGN region);
int SetWindowRgn(HWND window, HRGN region, bool redraw);

}  // namespace vcl
