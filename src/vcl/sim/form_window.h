/*
 * A form's window on the simulated desktop: construction asks the desktop for a window, copies the
 * style flags onto it and links the form and surface_, which draws into it; destruction removes
 * it.
 */
#pragma once

#include "vcl/platform/backend.h"
#include "vcl/sim/desktop.h"
#include "vcl/sim/pixel_surface.h"

namespace vcl::sim {

// A form's window on the simulated desktop.
class FormWindow final : public platform::FormWindow {
 public:
  FormWindow(Desktop& desktop, TForm& form, HWND owner, const platform::FormWindowStyle& style);
  ~FormWindow() override;

  HWND handle() const override { return handle_; }
  void set_bounds(int left, int top, int width, int height) override;
  void set_visible(bool visible) override;
  void invalidate() override;
  DrawingSurface& direct_surface() override { return surface_; }
  LRESULT default_handling(TMessage& message) override;

 private:
  Window& window() { return *desktop_.window(handle_); }

  Desktop& desktop_;
  TForm& form_;
  // Declared before surface_, which is built from this handle.
  HWND handle_;
  PixelSurface surface_;
};

}  // namespace vcl::sim
