#include <gtk/gtk.h>

#include "rtl/warnings.h"
#include "vcl/platform/backend.h"

namespace vcl::platform {

// GTK's message box; the compositor places it, as a layer surface cannot own a window.
void show_error_box(HWND, const std::string& caption, const std::string& text, const TRect&) {
  GtkWidget* box = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                          GTK_BUTTONS_OK, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(box), caption.c_str());
  gtk_window_set_keep_above(GTK_WINDOW(box), TRUE);
  gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
}

// The program is started from a terminal or a desktop entry that keeps its output; a box for news
// that asks nothing of the user would only stand in the way.
void show_notice(HWND, const std::string&, const std::string& text, const TRect&) {
  rtl::report_warning(text);
}

}  // namespace vcl::platform
