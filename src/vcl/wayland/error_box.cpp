#include <gtk-layer-shell/gtk-layer-shell.h>
#include <gtk/gtk.h>

#include <memory>

#include "rtl/warnings.h"
#include "vcl/platform/backend.h"
#include "vcl/wayland/modal_loop.h"

namespace vcl::platform {

// GTK's message box on the overlay layer, above every window and the clock, in the middle of the
// output; it takes the keyboard while it is up, so Return and Escape answer it. A layer surface
// has no title bar, so the caption heads the box's own text.
void show_error_box(HWND, const std::string& caption, const std::string& text, const TRect&) {
  const std::unique_ptr<GtkWidget, void (*)(GtkWidget*)> owned(
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s",
                             caption.c_str()),
      gtk_widget_destroy);
  GtkWidget* box = owned.get();
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(box), "%s", text.c_str());
  GtkWindow* window = GTK_WINDOW(box);
  gtk_window_set_title(window, caption.c_str());
  if (gtk_layer_is_supported()) {
    gtk_layer_init_for_window(window);
    gtk_layer_set_namespace(window, "orvelle-message");
    gtk_layer_set_layer(window, GTK_LAYER_SHELL_LAYER_OVERLAY);
    gtk_layer_set_keyboard_mode(window, GTK_LAYER_SHELL_KEYBOARD_MODE_EXCLUSIVE);
  }
  wayland::run_dialog(GTK_DIALOG(box));
}

// The program is started from a terminal or a desktop entry that keeps its output; a box for news
// that asks nothing of the user would only stand in the way.
void show_notice(HWND, const std::string&, const std::string& text, const TRect&) {
  rtl::report_warning(text);
}

}  // namespace vcl::platform
