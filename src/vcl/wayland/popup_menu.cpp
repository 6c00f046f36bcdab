#include <gtk/gtk.h>

#include <string>

#include "vcl/menus.h"
#include "vcl/platform/backend.h"
#include "vcl/wayland/modal_loop.h"

namespace vcl::platform {
namespace {

// Our captions mark the accelerator with '&' and write a plain one as "&&"; GTK marks it with '_'.
std::string mnemonic_label(const std::string& caption) {
  std::string label;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    const char c = caption[i];
    if (c == '&' && i + 1 < caption.size()) {
      ++i;
      label += caption[i] == '&' ? "&" : "_" + std::string(1, caption[i]);
    } else if (c == '_') {
      label += "__";
    } else {
      label += c;
    }
  }
  return label;
}

struct Tracking {
  TMenuItem* chosen = nullptr;
  wayland::ModalLoop loop;
};

// GTK turns a check item's mark over when it is chosen; ours stay as the handler leaves them, and
// the menu is built afresh at every opening.
void fill(GtkWidget* menu, const TMenuItem& parent, Tracking& tracking) {
  for (int i = 0; i < parent.Count(); ++i) {
    TMenuItem* item = parent.Items(i);
    GtkWidget* entry = nullptr;
    if (item->IsLine()) {
      entry = gtk_separator_menu_item_new();
    } else if (item->Count() > 0) {
      entry = gtk_menu_item_new_with_mnemonic(mnemonic_label(item->display_caption()).c_str());
      GtkWidget* submenu = gtk_menu_new();
      fill(submenu, *item, tracking);
      gtk_menu_item_set_submenu(GTK_MENU_ITEM(entry), submenu);
    } else {
      entry =
          gtk_check_menu_item_new_with_mnemonic(mnemonic_label(item->display_caption()).c_str());
      gtk_check_menu_item_set_draw_as_radio(GTK_CHECK_MENU_ITEM(entry), item->RadioItem());
      gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(entry), item->Checked());
      g_object_set_data(G_OBJECT(entry), "orvelle-item", item);
      g_signal_connect(entry, "activate", G_CALLBACK(+[](GtkMenuItem* chosen, gpointer data) {
                         static_cast<Tracking*>(data)->chosen = static_cast<TMenuItem*>(
                             g_object_get_data(G_OBJECT(chosen), "orvelle-item"));
                       }),
                       &tracking);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
  }
}

}  // namespace

// Called while the press that opens the menu is being handled: the menu is a popup of the clock's
// surface at the pointer, so the compositor places and stacks it with the clock, and releasing
// the held button over an item chooses it. GTK closes the menu before it activates the chosen
// item, so the loop ends only after that.
TMenuItem* track_popup_menu(TPopupMenu& menu, int, int) {
  Tracking tracking;
  GtkWidget* popup = gtk_menu_new();
  fill(popup, menu.Items(), tracking);
  gtk_widget_show_all(popup);
  GdkEvent* trigger = gtk_get_current_event();
  if (trigger != nullptr) {
    if (GtkWidget* pressed = gtk_get_event_widget(trigger))
      gtk_menu_attach_to_widget(GTK_MENU(popup), gtk_widget_get_toplevel(pressed), nullptr);
  }
  g_signal_connect(popup, "deactivate", G_CALLBACK(+[](GtkMenuShell*, gpointer data) {
                     static_cast<Tracking*>(data)->loop.end_soon();
                   }),
                   &tracking);
  gtk_menu_popup_at_pointer(GTK_MENU(popup), trigger);
  if (trigger != nullptr)
    gdk_event_free(trigger);
  if (gtk_widget_get_visible(popup))
    tracking.loop.run();
  gtk_widget_destroy(popup);
  return tracking.chosen;
}

}  // namespace vcl::platform
