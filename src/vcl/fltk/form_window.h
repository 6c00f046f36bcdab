#pragma once

#include <vector>

#include "vcl/fltk/form_view.h"
#include "vcl/fltk/window_surface.h"
#include "vcl/platform/backend.h"

namespace vcl::fltk {

// A form's window on the X desktop: an FLTK window shaped by the form's region, kept above other
// windows and off the taskbar through the window-manager conventions. Its X window is made when
// the form is first shown, at the place and size it is shown with; until then the handle is
// reserved and the geometry and region are only kept.
class FormWindow final : public platform::FormWindow {
 public:
  FormWindow(TForm& form, HWND owner, const platform::FormWindowStyle& style);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND handle() const override { return handle_; }
  HWND owner() const { return owner_; }
  void set_bounds(int left, int top, int width, int height) override;
  void set_visible(bool visible) override;
  void invalidate() override { view_.redraw(); }
  DrawingSurface& direct_surface() override;
  LRESULT default_handling(TMessage& message) override;
  void settle_place() override { view_.settle_place(); }

  // Takes the region object over and frees the one it held; null shows the whole window.
  void set_region(HRGN region, bool redraw);

  // The form window with that handle, or null.
  static FormWindow* find(HWND handle);

 private:
  bool created();
  void create();
  void apply_shape();
  void painted();
  std::vector<XRectangle> visible_part() const;
  void announce_states();
  void placed(int left, int top);

  TForm& form_;
  FormView view_;
  WindowSurface direct_surface_;
  std::string caption_;
  std::vector<const char*> states_;
  HWND handle_ = nullptr;
  HWND owner_ = nullptr;
  HRGN region_ = nullptr;
  // The region as the X server takes it, made once for each new region.
  std::vector<XRectangle> region_bands_;
  bool shape_pending_ = false;
};

}  // namespace vcl::fltk
