#include <memory>
#include <vector>

#include "vcl/win32/application_window.h"
#include "vcl/win32/callback_guard.h"
#include "vcl/win32/window_class.h"

namespace vcl::platform {
namespace {

struct MenuDeleter {
  void operator()(HMENU menu) const { ::DestroyMenu(menu); }
};
using OwnedMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;

// Builds the system menu for one level of items; a command's identifier is its place in
// `commands` plus one, as 0 means that nothing was chosen.
OwnedMenu build_menu(const TMenuItem& level, std::vector<TMenuItem*>& commands) {
  OwnedMenu menu(::CreatePopupMenu());
  if (!menu)
    win32::fail("CreatePopupMenu");
  for (int i = 0; i < level.Count(); ++i) {
    TMenuItem* item = level.Items(i);
    MENUITEMINFOA entry{};
    entry.cbSize = sizeof entry;
    entry.fMask = MIIM_FTYPE;
    OwnedMenu submenu;
    std::string caption = item->display_caption();
    if (item->IsLine()) {
      entry.fType = MFT_SEPARATOR;
    } else {
      entry.fMask |= MIIM_STRING | MIIM_STATE;
      entry.fType = MFT_STRING | (item->RadioItem() ? MFT_RADIOCHECK : 0);
      entry.fState = item->Checked() ? MFS_CHECKED : MFS_UNCHECKED;
      entry.dwTypeData = caption.data();
      if (item->Count() > 0) {
        submenu = build_menu(*item, commands);
        entry.fMask |= MIIM_SUBMENU;
        entry.hSubMenu = submenu.get();
      } else {
        commands.push_back(item);
        entry.fMask |= MIIM_ID;
        entry.wID = static_cast<UINT>(commands.size());
      }
    }
    if (!::InsertMenuItemA(menu.get(), static_cast<UINT>(i), TRUE, &entry))
      win32::fail("InsertMenuItem");
    // The menu destroys its submenus with itself.
    submenu.release();
  }
  return menu;
}

}  // namespace

// The menu is built afresh each time, so it shows the check marks and accelerators of the moment.
TMenuItem* track_popup_menu(TPopupMenu& menu, int screen_x, int screen_y) {
  std::vector<TMenuItem*> commands;
  OwnedMenu popup = build_menu(menu.Items(), commands);
  const auto chosen = static_cast<UINT>(
      ::TrackPopupMenu(popup.get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                       screen_x, screen_y, 0, win32::application_window(), nullptr));
  win32::rethrow_kept_exception();
  if (chosen == 0 || chosen > commands.size())
    return nullptr;
  return commands[chosen - 1];
}

}  // namespace vcl::platform
