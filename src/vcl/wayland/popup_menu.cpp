#include <gdk/gdkwayland.h>
#include <gtk-layer-shell/gtk-layer-shell.h>
#include <gtk/gtk.h>

#include <string>

#include "vcl/guarded_callback.h"
#include "vcl/menus.h"
#include "vcl/platform/backend.h"
#include "vcl/wayland/menu_mnemonics.h"
#include "vcl/wayland/modal_loop.h"

namespace vcl::platform {
namespace {

struct Tracking {
  TMenuItem* chosen = nullptr;
  wayland::ModalLoop loop;
};

void on_activate(GtkMenuItem* chosen, gpointer tracking) {
  static_cast<Tracking*>(tracking)->chosen =
      static_cast<TMenuItem*>(g_object_get_data(G_OBJECT(chosen), "orvelle-item"));
}

void on_deactivate(GtkMenuShell*, gpointer tracking) {
  static_cast<Tracking*>(tracking)->loop.end_soon();
}

// GTK turns a check item's mark over when it is chosen; ours stay as the handler leaves them, and
// the menu is built afresh at every opening.
void fill(GtkWidget* menu, const TMenuItem& parent, Tracking& tracking) {
  for (int i = 0; i < parent.Count(); ++i) {
    TMenuItem* item = parent.Items(i);
    GtkWidget* entry = nullptr;
    if (item->IsLine()) {
      entry = gtk_separator_menu_item_new();
    } else if (item->Count() > 0) {
      entry = gtk_menu_item_new_with_mnemonic(
          wayland::gtk_mnemonic_label(item->display_caption()).c_str());
      GtkWidget* submenu = gtk_menu_new();
      fill(submenu, *item, tracking);
      gtk_menu_item_set_submenu(GTK_MENU_ITEM(entry), submenu);
    } else {
      // A mark shows only where an item is checked or one of a radio group, as on X11.
      const std::string label = wayland::gtk_mnemonic_label(item->display_caption());
      if (item->Checked() || item->RadioItem()) {
        entry = gtk_check_menu_item_new_with_mnemonic(label.c_str());
        gtk_check_menu_item_set_draw_as_radio(GTK_CHECK_MENU_ITEM(entry), item->RadioItem());
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(entry), item->Checked());
      } else {
        entry = gtk_menu_item_new_with_mnemonic(label.c_str());
      }
      g_object_set_data(G_OBJECT(entry), "orvelle-item", item);
      g_signal_connect(entry, "activate", G_CALLBACK(guarded<on_activate>()), &tracking);
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
  }
}

// The clock's surface takes no keyboard, and a popup's grab keeps the keyboard where it was: so
// the surface takes it before the menu opens, and the arrow keys and letters work the menu. The
// compositor must have moved the focus before it sees the grab, so the change is committed and
// waited for here rather than with the next picture.
void take_keyboard(GtkWindow* clock) {
  gtk_layer_set_keyboard_mode(clock, GTK_LAYER_SHELL_KEYBOARD_MODE_EXCLUSIVE);
  GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(clock));
  if (window == nullptr)
    return;
  wl_surface_commit(gdk_wayland_window_get_wl_surface(window));
  wl_display_roundtrip(gdk_wayland_display_get_wl_display(gdk_window_get_display(window)));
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
  GtkWindow* clock = nullptr;
  if (trigger != nullptr) {
    if (GtkWidget* pressed = gtk_get_event_widget(trigger)) {
      clock = GTK_WINDOW(gtk_widget_get_toplevel(pressed));
      gtk_menu_attach_to_widget(GTK_MENU(popup), GTK_WIDGET(clock), nullptr);
    }
  }
  const bool takes_keyboard = clock != nullptr && gtk_layer_is_layer_window(clock);
  if (takes_keyboard)
    take_keyboard(clock);
  g_signal_connect(popup, "deactivate", G_CALLBACK(guarded<on_deactivate>()), &tracking);
  gtk_menu_popup_at_pointer(GTK_MENU(popup), trigger);
  if (trigger != nullptr)
    gdk_event_free(trigger);
  if (gtk_widget_get_visible(popup))
    tracking.loop.run();
  gtk_widget_destroy(popup);
  if (takes_keyboard)
    gtk_layer_set_keyboard_mode(clock, GTK_LAYER_SHELL_KEYBOARD_MODE_NONE);
  return tracking.chosen;
}

}  // namespace vcl::platform
