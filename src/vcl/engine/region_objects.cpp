/*
 * HRGN handles are pointers to RegionTag objects that are listed as live while in use and put into
 * a stock of spares on delete. The create functions build a region::Region and register it.
 * CombineRgn accepts only RGN_OR and checks every handle against the live list before touching it.
 * A region merged into again and again switches to the PixelRows bit form, which settled() turns
 * back into rectangles whenever the region is read. region_of gives the backends the settled
 * region and throws for any handle that is not live.
 */
#include "vcl/engine/region_objects.h"

#include "region/pixel_rows.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "vcl/regions.h"

// A region merged into piece after piece collects the pieces as bits and becomes rectangles
// again only when it is read or merged elsewhere.
struct vcl::RegionTag {
  region::Region region;
  std::optional<region::PixelRows> collecting;

  // Folds any collected bits back into the rectangle form and drops them; the reference returned
  // points into this object.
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

// A program holds a handful of region objects at a time and makes and frees about twenty a
// second: a short list, searched from its end where the newest stand, and objects taken from
// and given back to a stock of spares, cost no allocation once they have grown.
std::vector<HRGN>& live_objects() {
  static std::vector<HRGN> objects;
  return objects;
}

std::vector<std::unique_ptr<RegionTag>>& spare_objects() {
  static std::vector<std::unique_ptr<RegionTag>> spares;
  return spares;
}

HRGN make_object(region::Region shape) {
  auto& spares = spare_objects();
  std::unique_ptr<RegionTag> object;
  if (spares.empty()) {
    object = std::make_unique<RegionTag>();
  } else {
    object = std::move(spares.back());
    spares.pop_back();
  }
  object->region = std::move(shape);
  live_objects().push_back(object.get());
  // The handle now owns the object; DeleteObject takes ownership back.
  return object.release();
}

std::vector<HRGN>::iterator find_live(HRGN handle) {
  auto& objects = live_objects();
  const auto found = std::find(objects.rbegin(), objects.rend(), handle);
  // The search runs from the newest end; a reverse iterator's base() points one past its element,
  // hence the prev.
  return found == objects.rend() ? objects.end() : std::prev(found.base());
}

bool is_live(HRGN handle) {
  // Null, unknown and already deleted handles all count as not live.
  return handle != nullptr && find_live(handle) != live_objects().end();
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
  // Reused across calls; clear() keeps the capacity, so the buffer grows only when a larger
  // polygon arrives.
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
  // Neither source is the destination, so the union replaces the destination outright and any bits
  // it was collecting are discarded.
  if (destination != source1 && destination != source2) {
    destination->collecting.reset();
    destination->region = source1->settled().united(source2->settled());
    return complexity(destination->region);
  }
  HRGN piece = destination == source1 ? source2 : source1;
  // The destination united with itself is unchanged; only its current complexity is reported, read
  // from whichever form it holds.
  if (piece == destination)
    return destination->collecting ? complexity(*destination->collecting)
                                   : complexity(destination->region);
  const region::Rect piece_bounds = piece->settled().bounds();
  // The bit form starts only when both bounds suit PixelRows; once the destination is collecting,
  // later pieces go to it without this check.
  if (!destination->collecting && region::PixelRows::suits(destination->region.bounds()) &&
      region::PixelRows::suits(piece_bounds)) {
    destination->collecting.emplace(destination->region);
  }
  // unite can refuse a piece by returning false, in which case the merge falls through to the
  // rectangle form below.
  if (destination->collecting && destination->collecting->unite(piece->settled(), piece_bounds))
    return complexity(*destination->collecting);
  const region::Region& merged = piece->settled();
  // Folds collected bits back into rectangles first, so the union starts from the full current
  // shape; piece differs from destination here, so merged stays valid.
  destination->settled();
  destination->region.unite(merged);
  return complexity(destination->region);
}

bool DeleteObject(HRGN handle) {
  // Null or unknown handles, including ones already deleted, give false and change nothing.
  const auto found = handle != nullptr ? find_live(handle) : live_objects().end();
  if (found == live_objects().end())
    return false;
  live_objects().erase(found);
  std::unique_ptr<RegionTag> object(handle);
  // Emptied before stocking so a spare holds no old shape; make_object reuses the allocation.
  object->collecting.reset();
  object->region = {};
  spare_objects().push_back(std::move(object));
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
