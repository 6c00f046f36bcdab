/*
 * Answers the component layer's window queries from the simulated desktop's records: z-order
 * walking, owner, text, extended style, help calls and regions. Unknown handles yield null, zero
 * or empty text instead of failing.
 */
#include "vcl/window_services.h"

#include <algorithm>
#include <cstring>

#include "vcl/regions.h"
#include "vcl/sim/desktop.h"

namespace vcl {
namespace {

sim::Desktop& desktop() {
  return sim::Desktop::current();
}

}  // namespace

HWND GetWindow(HWND window, UINT command) {
  const auto& order = desktop().z_order();
  switch (command) {
    case GW_HWNDFIRST:
      return order.empty() ? nullptr : order.front();
    // Gives the window after the given one in z_order, or null for the last window or an unknown
    // handle.
    case GW_HWNDNEXT: {
      auto found = std::find(order.begin(), order.end(), window);
      if (found == order.end() || std::next(found) == order.end())
        return nullptr;
      return *std::next(found);
    }
    case GW_OWNER: {
      auto* target = desktop().window(window);
      return target == nullptr ? nullptr : target->owner;
    }
    default:
      return nullptr;
  }
}

int GetWindowTextA(HWND window, char* buffer, int max_count) {
  if (buffer == nullptr || max_count <= 0)
    return 0;
  auto* target = desktop().window(window);
  const std::string text = target == nullptr ? std::string() : target->text;
  // Copies at most max_count - 1 characters and terminates the buffer: text "12:00" with max_count
  // 4 gives "12:" and returns 3.
  const int count = std::min(static_cast<int>(text.size()), max_count - 1);
  std::memcpy(buffer, text.data(), static_cast<std::size_t>(count));
  buffer[count] = '\0';
  return count;
}

std::int32_t GetWindowLongA(HWND window, int index) {
  auto* target = desktop().window(window);
  // Only GWL_EXSTYLE is stored; any other index reads as 0.
  return target != nullptr && index == GWL_EXSTYLE ? target->ex_style : 0;
}

std::int32_t SetWindowLongA(HWND window, int index, std::int32_t value) {
  auto* target = desktop().window(window);
  if (target == nullptr || index != GWL_EXSTYLE)
    return 0;
  const std::int32_t previous = target->ex_style;
  target->ex_style = value;
  return previous;
}

bool WinHelpA(HWND owner, const char* help_file, UINT command, std::uintptr_t data) {
  desktop().record_help_call({owner, help_file == nullptr ? "" : help_file, command, data});
  return true;
}

int SetWindowRgn(HWND window, HRGN region, bool redraw) {
  auto* target = desktop().window(window);
  if (target == nullptr)
    return 0;
  // The window keeps the new region, so the previous one is deleted first.
  DeleteObject(target->region);
  target->region = region;
  desktop().record("region");
  if (redraw)
    target->paint_pending = true;
  return 1;
}

}  // namespace vcl
