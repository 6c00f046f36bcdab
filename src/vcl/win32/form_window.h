/*
 * Windows form of the platform's form window. It owns one native window, whose messages a static
 * procedure passes to the form, and it keeps a surface for drawing outside paint requests.
 */
#pragma once

#include "vcl/win32/gdi_surface.h"
#include "vcl/win32/system_headers.h"

namespace vcl::win32 {

// A form's window on the Windows desktop.
class FormWindow final : public platform::FormWindow {
 public:
  FormWindow(TForm& form, vcl::HWND owner, const platform::FormWindowStyle& style);
  ~FormWindow() override;

  vcl::HWND handle() const override;
  void set_bounds(int left, int top, int width, int height) override;
  void set_visible(bool visible) override;
  void invalidate() override;
  DrawingSurface& direct_surface() override { return direct_surface_; }
  LRESULT default_handling(TMessage& message) override;

 private:
  static LRESULT CALLBACK procedure(::HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);
  void paint();

  TForm& form_;
  ::HWND window_ = nullptr;
  // Holds no window until the constructor has created one and replaced it.
  WindowSurface direct_surface_{nullptr};
};

}  // namespace vcl::win32
