#include "vcl/drag_travel.h"

#include <algorithm>
#include <cmath>

namespace vcl {
namespace {

int rounded(double value) {
  return static_cast<int>(std::lround(value));
}

bool at_or_before(std::uint32_t time_ms, std::uint32_t limit_ms) {
  return static_cast<std::int32_t>(limit_ms - time_ms) >= 0;
}

double larger_magnitude(double a, double b) {
  return std::max(std::abs(a), std::abs(b));
}

// The two readings of a report differ by the surface's way since the press; below this the hand's
// motion between a step and the report of it could pass for that difference.
constexpr double kTellingApart = 16;
// Steps kept for reports still to come; a report comes with every frame of motion.
constexpr std::size_t kStepsKept = 256;

}  // namespace

DragTravel::DragTravel(TPoint start, double press_x, double press_y, SurfaceOrigin assumed_origin)
    : start_(start), press_x_(press_x), press_y_(press_y), origin_(assumed_origin), place_(start) {}

void DragTravel::stepped(std::uint32_t time_ms, double dx, double dy) {
  const Travelled before = steps_.empty() ? Travelled{time_ms, 0, 0} : steps_.back();
  if (steps_.size() == kStepsKept)
    steps_.erase(steps_.begin());
  steps_.push_back({time_ms, before.x + dx, before.y + dy});
  place_ = {start_.x + rounded(steps_.back().x), start_.y + rounded(steps_.back().y)};
}

void DragTravel::pointed(std::uint32_t time_ms, double x, double y) {
  if (!steps_.empty()) {
    learn_origin(time_ms, x, y);
    return;
  }
  const TPoint from = origin_ == SurfaceOrigin::kWherePressed ? start_ : place_;
  place_ = {from.x + rounded(x - press_x_), from.y + rounded(y - press_y_)};
}

// A report read from the press's place lies the steps' travel away from the press point; one read
// from where the surface stands lies where the steps had put the surface, about the press point.
// The compositor may not yet have taken the surface's latest place when it reports, which puts
// such a report up to the latest step off: the surface's way must be well beyond that step.
void DragTravel::learn_origin(std::uint32_t time_ms, double x, double y) {
  const auto after = std::find_if(steps_.begin(), steps_.end(), [&](const Travelled& step) {
    return !at_or_before(step.time_ms, time_ms);
  });
  const auto made = after - steps_.begin();
  const Travelled travel = made == 0 ? Travelled{time_ms, 0, 0} : steps_[made - 1];
  const Travelled before = made < 2 ? Travelled{time_ms, 0, 0} : steps_[made - 2];
  // Reports come in order: the steps before this one's latest two are wanted no more.
  if (made > 2)
    steps_.erase(steps_.begin(), steps_.begin() + (made - 2));
  if (origin_shown_ || made < 2)
    return;
  const double moved_x = x - press_x_;
  const double moved_y = y - press_y_;
  const double surface_way = larger_magnitude(rounded(travel.x), rounded(travel.y));
  const double latest_step = larger_magnitude(travel.x - before.x, travel.y - before.y);
  if (surface_way < kTellingApart || surface_way < 4 * latest_step)
    return;
  const double off_pressed = larger_magnitude(moved_x - travel.x, moved_y - travel.y);
  const double off_standing = larger_magnitude(moved_x - (travel.x - rounded(travel.x)),
                                               moved_y - (travel.y - rounded(travel.y)));
  if (off_pressed <= surface_way / 4) {
    origin_ = SurfaceOrigin::kWherePressed;
    origin_shown_ = true;
  } else if (off_standing <= surface_way / 4) {
    origin_ = SurfaceOrigin::kWhereStanding;
    origin_shown_ = true;
  }
}

}  // namespace vcl
