#include "vcl/engine/region_objects.h"

#include "region/pixel_rows.h"

#include <optional>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "vcl/regions.h"

// A region merged into piece after piece collects the pieces as bits and becomes rectangles
// again only when it is read or merged elsewhere.
struct vcl::RegionTag {
  region::Region region;
  std::optional<region::PixelRows> collecting;

  const region::Region& settled() {
    if (collecting) {
      region = collecting->region();
      collecting.reset();
    }
    return region;
  }
};

namespace vcl {
namespace {

std::unordered_set<HRGN>& live_objects() {
  static std::unordered_set<HRGN> objects;
  return objects;
}

HRGN make_object(region::Region shape) {
  HRGN handle = new RegionTag{std::move(shape), std::nullopt};
  live_objects().insert(handle);
  return handle;
}

bool is_live(HRGN handle) {
  return live_objects().contains(handle);
}

int complexity(const region::PixelRows& shape) {
  if (shape.empty())
    return NULLREGION;
  return shape.is_rectangle() ? SIMPLEREGION : COMPLEXREGION;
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
  const auto mode =
      fill_mode == WINDING ? region::FillMode::kWinding : region::FillMode::kAlternate;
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
  if (destination != source1 && destination != source2) {
    destination->collecting.reset();
    destination->region = source1->settled().united(source2->settled());
    return complexity(destination->region);
  }
  HRGN piece = destination == source1 ? source2 : source1;
  if (piece == destination)
    return destination->collecting ? complexity(*destination->collecting)
                                   : complexity(destination->region);
  const region::Rect piece_bounds = piece->settled().bounds();
  if (!destination->collecting && region::PixelRows::suits(destination->region.bounds()) &&
      region::PixelRows::suits(piece_bounds)) {
    destination->collecting.emplace(destination->region);
  }
  if (destination->collecting && destination->collecting->unite(piece->settled(), piece_bounds))
    return complexity(*destination->collecting);
  const region::Region& merged = piece->settled();
  destination->settled();
  destination->region.unite(merged);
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
  return handle->settled();
}

std::size_t live_region_count() {
  return live_objects().size();
}

}  // namespace engine
}  // namespace vcl
