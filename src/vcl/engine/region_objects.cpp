#include "vcl/engine/region_objects.h"

#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "vcl/regions.h"

struct vcl::RegionTag {
  region::Region region;
};

namespace vcl {
namespace {

std::unordered_set<HRGN>& live_objects() {
  static std::unordered_set<HRGN> objects;
  return objects;
}

HRGN make_object(region::Region shape) {
  HRGN handle = new RegionTag{std::move(shape)};
  live_objects().insert(handle);
  return handle;
}

bool is_live(HRGN handle) {
  return live_objects().contains(handle);
}

int complexity(const region::Region& shape) {
  if (shape.empty())
    return NULLREGION;
  return shape.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

HRGN CreatePolygonRgn(const TPoint* points, int count, int fill_mode) {
  if (points == nullptr || count < 0)
    return nullptr;
  thread_local std::vector<region::Point> corners;
  corners.clear();
  for (int i = 0; i < count; ++i)
    corners.push_back({points[i].x, points[i].y});
  const auto mode = fill_mode == WINDING ? region::FillMode::winding : region::FillMode::alternate;
  return make_object(region::Region::polygon(corners, mode));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return make_object(region::Region::rectangle(left, top, right, bottom));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  return make_object(region::Region::ellipse(left, top, right, bottom));
}

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
  if (mode != RGN_OR || !is_live(destination) || !is_live(source1) || !is_live(source2)) {
    return RGN_ERROR;
  }
  // Merging into one of the sources works in place, on buffers kept from earlier merges.
  if (destination == source1)
    destination->region.unite(source2->region);
  else if (destination == source2)
    destination->region.unite(source1->region);
  else
    destination->region = source1->region.united(source2->region);
  return complexity(destination->region);
}

bool DeleteObject(HRGN handle) {
  if (!is_live(handle))
    return false;
  live_objects().erase(handle);
  delete handle;
  return true;
}

namespace engine {

const region::Region& region_of(HRGN handle) {
  if (!is_live(handle))
    throw std::invalid_argument("not a live region object");
  return handle->region;
}

std::size_t live_region_count() {
  return live_objects().size();
}

}  // namespace engine
}  // namespace vcl
