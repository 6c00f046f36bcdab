/*
 * Turns a placement report into an answer: only a place that differs from the intended one is
 * followed, a mapping also asks again, and a reparent does neither.
 */
#include "vcl/fltk/window_placement.h"

namespace vcl::fltk {

PlacementAnswer answer_placement(PlacementReport report, int reported_left, int reported_top,
                                 int left, int top) {
  const bool elsewhere = reported_left != left || reported_top != top;
  switch (report) {
    case PlacementReport::kMapped:
      return {elsewhere, elsewhere};
    case PlacementReport::kConfigured:
      return {elsewhere, false};
    case PlacementReport::kReparented:
      break;
  }
  return {};
}

}  // namespace vcl::fltk
