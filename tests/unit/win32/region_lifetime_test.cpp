#include "win32_desktop.h"

#include "vcl/win32/system_headers.h"

#include <psapi.h>

namespace {

// The commit charge: PagefileUsage equals PrivateUsage on Windows, and Wine fills in only the
// former.
std::size_t private_bytes() {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  ::GetProcessMemoryInfo(::GetCurrentProcess(),
                         reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
  return counters.PagefileUsage;
}

// Wine counts no GDI objects per process and gives 0 here; Windows does.
DWORD gdi_objects() {
  return ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
}

using RegionLifetime = Win32Desktop;

// Each rebuild makes sixteen or so regions; a leak of any of them would show as memory and
// handles growing with the number of rebuilds.
TEST_F(RegionLifetime, TenThousandRebuildsKeepMemoryAndGdiObjectsFlat) {
  form().FShowSeconds = true;
  form().FShowTime = true;
  form().MakeRgn();
  const DWORD objects_before = gdi_objects();
  const std::size_t bytes_before = private_bytes();
  for (int i = 0; i < 10'000; ++i) {
    set_time(i * 1000);
    form().MakeRgn();
  }
  EXPECT_EQ(gdi_objects(), objects_before);
  constexpr std::size_t kAllowance = 1 << 20;
  EXPECT_LT(private_bytes(), bytes_before + kAllowance);
}

}  // namespace
