#include <windows.h>

#include "rtl/os.h"

namespace rtl {

// The system converts with the zone in force at each call, so a zone changed while the clock
// runs shows at the next tick; unlike the C library's localtime, nothing here keeps the old one.
std::int32_t os::time_of_day_ms() {
  SYSTEMTIME local{};
  ::GetLocalTime(&local);
  return ((local.wHour * 60 + local.wMinute) * 60 + local.wSecond) * 1000 + local.wMilliseconds;
}

}  // namespace rtl
