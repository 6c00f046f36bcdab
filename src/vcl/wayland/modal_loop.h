#pragma once

#include <gtk/gtk.h>

#include "vcl/callback_guard.h"

namespace vcl::wayland {

// A nested run of the main loop, for a menu or a dialog that must answer before its caller goes
// on; timers and the clock's painting keep going inside it. What a callback kept meanwhile is
// raised after the dispatch that kept it, as the main loop raises it, and ends the run.
class ModalLoop {
 public:
  void run() {
    ended_ = false;
    while (!ended_) {
      g_main_context_iteration(nullptr, TRUE);
      rethrow_kept_exception();
    }
  }
  // Ends the run once what is being dispatched now is done.
  void end_soon() {
    ended_ = true;
    g_main_context_wakeup(nullptr);
  }

 private:
  bool ended_ = false;
};

// Shows the dialog modally and gives its response, as gtk_dialog_run does, through a ModalLoop;
// closing the dialog answers GTK_RESPONSE_DELETE_EVENT. The dialog is the caller's to destroy.
int run_dialog(GtkDialog* dialog);

}  // namespace vcl::wayland
