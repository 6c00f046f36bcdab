/*
 * Runs as the form is created. It ends the program at once if another copy is running, points the
 * help file at Ov.hlp beside the executable, applies the setting defaults and then the settings
 * file, builds the arrow and the window region, and records the current time as the last one
 * shown.
 */
#include "app/unit1.h"
#include "clock/time_split.h"
#include "rtl/files.h"
#include "rtl/time_of_day.h"
#include "settings/settings_table.h"
#include "vcl/window_services.h"

using namespace vcl;

namespace {

// A running copy is known by its application window: unowned, top-level, titled exactly as ours.
bool another_copy_runs(HWND own_window) {
  for (HWND window = GetWindow(own_window, GW_HWNDFIRST); window != nullptr;
       window = GetWindow(window, GW_HWNDNEXT)) {
    if (window == Application->Handle() || GetWindow(window, GW_OWNER) != nullptr)
      continue;
    char text[128];
    GetWindowTextA(window, text, sizeof text);
    if (Application->Title() == text)
      return true;
  }
  return false;
}

}  // namespace

void TForm1::FormCreate(TComponent*) {
  if (another_copy_runs(Handle()))
    Halt(0);
  Application->SetHelpFile(rtl::extract_file_path(rtl::executable_path()) + "Ov.hlp");

  // The tick counts this down from three, rebuilding the region on each of those ticks and
  // repainting the whole face when it reaches zero.
  FRefreshCount = 3;
  apply_setting_defaults(*this);
  SetUpArrow();
  LoadConfig();
  MakeRgn();

  MsToHMS(rtl::time_of_day_ms(), FLastHour, FLastMinute, FLastSecond);
}
