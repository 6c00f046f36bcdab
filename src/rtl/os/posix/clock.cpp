#include <time.h>

#include <algorithm>
#include <cerrno>

#include "rtl/exceptions.h"
#include "rtl/io_error.h"
#include "rtl/os.h"
#include "rtl/os/posix/local_zone.h"

namespace rtl {

std::int32_t os::time_of_day_ms() {
  constexpr std::int32_t kLastMsOfDay = 86'399'999;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  follow_local_zone(now.tv_sec);
  tm local{};
  if (::localtime_r(&now.tv_sec, &local) == nullptr)
    throw EInOutError(io_error_code(errno));
  std::int32_t ms = ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 +
                    static_cast<std::int32_t>(now.tv_nsec / 1'000'000);
  // A leap second (tm_sec 60) would run past the end of the day.
  return std::min(ms, kLastMsOfDay);
}

}  // namespace rtl
