/*
 * Keeps a process-wide table of the program's windows, each with its owner and text, under handles
 * counted up from one. A window exists from add_window until remove_window. The lookups answer
 * null or an empty text for a handle not in the table, and set_text_of ignores such a handle.
 */
#include "vcl/wayland/window_list.h"

#include <cstdint>
#include <map>

namespace vcl::wayland {
namespace {

struct WindowRecord {
  HWND owner = nullptr;
  std::string text;
};

// Keyed by handle, which grow with each window made, so the map's order is the order of making.
std::map<HWND, WindowRecord>& records() {
  static std::map<HWND, WindowRecord> windows;
  return windows;
}

}  // namespace

HWND add_window(HWND owner) {
  static std::uintptr_t last_id = 0;
  // The first window gets handle 1, so no handle made here is null, and a removed handle is not
  // handed out again.
  HWND window = reinterpret_cast<HWND>(++last_id);
  records()[window].owner = owner;
  return window;
}

void remove_window(HWND window) {
  records().erase(window);
}

std::vector<HWND> windows() {
  std::vector<HWND> list;
  for (const auto& [window, record] : records())
    list.push_back(window);
  return list;
}

bool window_exists(HWND window) {
  return records().contains(window);
}

HWND owner_of(HWND window) {
  const auto found = records().find(window);
  return found == records().end() ? nullptr : found->second.owner;
}

const std::string& text_of(HWND window) {
  // Static, so the reference returned for an unknown window stays valid after the call.
  static const std::string no_text;
  const auto found = records().find(window);
  return found == records().end() ? no_text : found->second.text;
}

void set_text_of(HWND window, std::string text) {
  if (const auto found = records().find(window); found != records().end())
    found->second.text = std::move(text);
}

}  // namespace vcl::wayland
