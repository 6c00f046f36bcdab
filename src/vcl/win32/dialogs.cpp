#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "rtl/warnings.h"
#include "vcl/application.h"
#include "vcl/dialog_placement.h"
#include "vcl/platform/backend_error.h"
#include "vcl/win32/callback_guard.h"
#include "vcl/win32/native_handles.h"

namespace {

// The system's macro names the handle type unqualified, which the layer's own HWND hides below.
const ::HWND kTopmost = HWND_TOPMOST;

}  // namespace

namespace vcl::platform {

namespace {

TRect screen_place_beside(const TRect& keep_clear, ::HWND dialog) {
  RECT bounds{};
  if (!::GetWindowRect(dialog, &bounds))
    return {};
  return place_beside(keep_clear, bounds.right - bounds.left, bounds.bottom - bounds.top,
                      ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

// A message box takes no place of its own: a hook on the thread moves it as the system first
// activates it, before it is drawn. The clock's rectangle waits here for that moment.
const TRect* box_keep_clear = nullptr;

void place_box(::HWND window) {
  std::array<char, 16> class_name{};
  ::GetClassNameA(window, class_name.data(), static_cast<int>(class_name.size()));
  // The first window activated is the box itself, of the system's dialog class.
  if (std::string(class_name.data()) != "#32770")
    return;
  const TRect* keep_clear = std::exchange(box_keep_clear, nullptr);
  // MB_TOPMOST alone does not reach every system's window manager before the box is shown.
  UINT flags = SWP_NOSIZE | SWP_NOACTIVATE;
  const TRect place = screen_place_beside(*keep_clear, window);
  if (place.Right <= place.Left)
    flags |= SWP_NOMOVE;
  ::SetWindowPos(window, kTopmost, place.Left, place.Top, 0, 0, flags);
}

::LRESULT CALLBACK on_box_hook(int code, ::WPARAM wparam, ::LPARAM lparam) {
  if (code == HCBT_ACTIVATE && box_keep_clear != nullptr)
    win32::call_guarded([&] { place_box(reinterpret_cast<::HWND>(wparam)); });
  return ::CallNextHookEx(nullptr, code, wparam, lparam);
}

// Holds the hook for the time of one box; a box opened while another is up gets its own. Where
// the system sets no hook the box opens where it places it, above the clock all the same.
class BoxPlacement {
 public:
  explicit BoxPlacement(const TRect& keep_clear)
      : previous_(std::exchange(box_keep_clear, &keep_clear)),
        hook_(::SetWindowsHookExA(WH_CBT, on_box_hook, nullptr, ::GetCurrentThreadId())) {}
  ~BoxPlacement() {
    if (hook_ != nullptr)
      ::UnhookWindowsHookEx(hook_);
    box_keep_clear = previous_;
  }
  BoxPlacement(const BoxPlacement&) = delete;
  BoxPlacement& operator=(const BoxPlacement&) = delete;

 private:
  const TRect* previous_;
  ::HHOOK hook_;
};

// MB_TOPMOST: the clock stays on top of every other window, and would cover the box. A failure
// names `text`, what the caller asked to show.
void show_box(vcl::HWND owner, const std::string& caption, const std::string& text,
              const TRect& keep_clear, const std::string& shown_text, UINT icon) {
  int answer = 0;
  {
    const BoxPlacement placement(keep_clear);
    answer = ::MessageBoxA(win32::native(owner), shown_text.c_str(), caption.c_str(),
                           MB_OK | icon | MB_TOPMOST);
  }
  if (answer == 0)
    throw BackendError("The message box could not be shown: " + text);
  win32::rethrow_kept_exception();
}

}  // namespace

void show_error_box(vcl::HWND owner, const std::string& caption, const std::string& text,
                    const TRect& keep_clear) {
  show_box(owner, caption, text, keep_clear, text, MB_ICONSTOP);
}

// The line goes to the standard error stream too, for whoever started the program from a console.
void show_notice(vcl::HWND owner, const std::string& caption, const std::string& text,
                 const TRect& keep_clear) {
  rtl::report_warning(text);
  // The line reads on after the program's name; the box holds a sentence of its own.
  std::string sentence = exception_report_text(text);
  if (!sentence.empty())
    sentence.front() =
        static_cast<char>(std::toupper(static_cast<unsigned char>(sentence.front())));
  show_box(owner, caption, text, keep_clear, sentence, MB_ICONINFORMATION);
}

namespace {

UINT_PTR place_color_dialog(::HWND dialog, ::LPARAM lparam) {
  const auto* choose = reinterpret_cast<const CHOOSECOLORA*>(lparam);
  const auto* setup = reinterpret_cast<const ColorDialogSetup*>(choose->lCustData);
  if (!setup->title.empty())
    ::SetWindowTextA(dialog, setup->title.c_str());
  if (const TRect place = screen_place_beside(setup->keep_clear, dialog);
      place.Right > place.Left) {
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
