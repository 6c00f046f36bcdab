#include <string>

#include "vcl/dialog_placement.h"
#include "vcl/platform/backend_error.h"
#include "vcl/win32/callback_guard.h"
#include "vcl/win32/native_handles.h"

namespace vcl::platform {

void show_error_box(vcl::HWND owner, const std::string& caption, const std::string& text) {
  if (::MessageBoxA(win32::native(owner), text.c_str(), caption.c_str(), MB_OK | MB_ICONSTOP) == 0)
    throw BackendError("The message box could not be shown: " + text);
  win32::rethrow_kept_exception();
}

namespace {

UINT_PTR place_color_dialog(::HWND dialog, ::LPARAM lparam) {
  const auto* choose = reinterpret_cast<const CHOOSECOLORA*>(lparam);
  const auto* setup = reinterpret_cast<const ColorDialogSetup*>(choose->lCustData);
  if (!setup->title.empty())
    ::SetWindowTextA(dialog, setup->title.c_str());
  RECT bounds{};
  if (::GetWindowRect(dialog, &bounds)) {
    const TRect place =
        place_beside(setup->keep_clear, bounds.right - bounds.left, bounds.bottom - bounds.top,
                     ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    ::SetWindowPos(dialog, nullptr, place.Left, place.Top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The dialog's own handling goes on and sets the keyboard focus.
  return FALSE;
}

// The system dialog has a caption and a place of its own; both are set once it has been built.
UINT_PTR CALLBACK on_color_dialog_message(::HWND dialog, ::UINT message, ::WPARAM,
                                          ::LPARAM lparam) {
  if (message != WM_INITDIALOG)
    return FALSE;
  return win32::call_guarded([&]() -> UINT_PTR { return place_color_dialog(dialog, lparam); });
}

}  // namespace

// No CC_FULLOPEN: the dialog opens on the basic palette, and the custom colours area stays one
// button away.
std::optional<TColor> run_color_dialog(vcl::HWND owner, const ColorDialogSetup& setup,
                                       std::array<TColor, 16>& custom_colors) {
  std::array<COLORREF, 16> offered{};
  for (std::size_t i = 0; i < offered.size(); ++i)
    offered[i] = static_cast<COLORREF>(custom_colors[i]);
  CHOOSECOLORA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = win32::native(owner);
  dialog.rgbResult = static_cast<COLORREF>(setup.initial);
  dialog.lpCustColors = offered.data();
  dialog.Flags = CC_RGBINIT | CC_ENABLEHOOK;
  dialog.lpfnHook = on_color_dialog_message;
  dialog.lCustData = reinterpret_cast<LPARAM>(&setup);
  const bool accepted = ::ChooseColorA(&dialog);
  win32::rethrow_kept_exception();
  if (!accepted) {
    if (const DWORD error = ::CommDlgExtendedError(); error != 0)
      throw BackendError("The color dialog failed with error " + std::to_string(error));
    return std::nullopt;
  }
  for (std::size_t i = 0; i < offered.size(); ++i)
    custom_colors[i] = static_cast<TColor>(offered[i]);
  return static_cast<TColor>(dialog.rgbResult & 0xFFFFFF);
}

}  // namespace vcl::platform
