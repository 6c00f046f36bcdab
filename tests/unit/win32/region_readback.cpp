/*
 * Reads a window's region back from the system as a list of rectangles and unites them into a
 * region::Region, so tests can compare it with regions the engine builds.
 */
#include "region_readback.h"

#include <stdexcept>
#include <vector>

namespace {

region::Region from_system_region(HRGN system_region) {
  // The first call, with no buffer, returns the size needed and the second fills the buffer; a
  // size of zero or a different count from the second call is treated as failure.
  const DWORD size = ::GetRegionData(system_region, 0, nullptr);
  std::vector<char> buffer(size);
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  if (size == 0 || ::GetRegionData(system_region, size, data) != size)
    throw std::runtime_error("GetRegionData failed");
  const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
  region::Region result;
  for (DWORD i = 0; i < data->rdh.nCount; ++i) {
    result.unite(
        region::Region::rectangle(rects[i].left, rects[i].top, rects[i].right, rects[i].bottom));
  }
  return result;
}

}  // namespace

region::Region installed_region(::HWND window) {
  // GetWindowRgn copies into a region that already exists, so an empty one is made first and
  // deleted before any throw for a missing region.
  HRGN copy = ::CreateRectRgn(0, 0, 0, 0);
  const int kind = ::GetWindowRgn(window, copy);
  region::Region result;
  // ERROR here means the window has no region set.
  if (kind != ERROR)
    result = from_system_region(copy);
  ::DeleteObject(copy);
  if (kind == ERROR)
    throw std::runtime_error("the window has no region");
  return result;
}
