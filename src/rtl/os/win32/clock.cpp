#include <windows.h>

#include "rtl/os.h"

namespace rtl {

std::int32_t os::time_of_day_ms() {
  SYSTEMTIME local{};
  ::GetLocalTime(&local);
  return ((local.wHour * 60 + local.wMinute) * 60 + local.wSecond) * 1000 + local.wMilliseconds;
}

}  // namespace rtl
