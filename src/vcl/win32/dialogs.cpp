#include <stdexcept>
#include <string>

#include "vcl/win32/callback_guard.h"
#include "vcl/win32/native_handles.h"

namespace vcl::platform {

void show_error_box(vcl::HWND owner, const std::string& caption, const std::string& text) {
  if (::MessageBoxA(win32::native(owner), text.c_str(), caption.c_str(), MB_OK | MB_ICONSTOP) == 0)
    throw std::runtime_error("The message box could not be shown: " + text);
  win32::rethrow_kept_exception();
}

// No CC_FULLOPEN: the dialog opens on the basic palette, and the custom colours area stays one
// button away.
std::optional<TColor> run_color_dialog(vcl::HWND owner, TColor initial,
                                       std::array<TColor, 16>& custom_colors) {
  std::array<COLORREF, 16> offered{};
  for (std::size_t i = 0; i < offered.size(); ++i)
    offered[i] = static_cast<COLORREF>(custom_colors[i]);
  CHOOSECOLORA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = win32::native(owner);
  dialog.rgbResult = static_cast<COLORREF>(initial);
  dialog.lpCustColors = offered.data();
  dialog.Flags = CC_RGBINIT;
  const bool accepted = ::ChooseColorA(&dialog);
  win32::rethrow_kept_exception();
  if (!accepted) {
    if (const DWORD error = ::CommDlgExtendedError(); error != 0)
      throw std::runtime_error("The color dialog failed with error " + std::to_string(error));
    return std::nullopt;
  }
  for (std::size_t i = 0; i < offered.size(); ++i)
    custom_colors[i] = static_cast<TColor>(offered[i]);
  return static_cast<TColor>(dialog.rgbResult & 0xFFFFFF);
}

}  // namespace vcl::platform
