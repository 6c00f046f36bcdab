#pragma once

namespace vcl::fltk {

// While it lives, a submenu that would cover its parent menu opens on the parent's other side,
// where the screen has room for it.
class SubmenuPlacement {
 public:
  SubmenuPlacement();
  ~SubmenuPlacement();
  SubmenuPlacement(const SubmenuPlacement&) = delete;
  SubmenuPlacement& operator=(const SubmenuPlacement&) = delete;
};

}  // namespace vcl::fltk
