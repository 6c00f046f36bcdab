/*
 * Runs a GTK dialog modally on a nested ModalLoop. The response handler stores the answer in a
 * DialogRun on run_dialog's stack and ends the loop. ConnectedResponse disconnects that handler
 * when run_dialog returns or throws.
 */
#include "vcl/wayland/modal_loop.h"

#include "vcl/guarded_callback.h"

namespace vcl::wayland {
namespace {

struct DialogRun {
  ModalLoop loop;
  int response = GTK_RESPONSE_NONE;
};

void on_response(GtkDialog*, int response, gpointer data) {
  auto& run = *static_cast<DialogRun*>(data);
  run.response = response;
  run.loop.end_soon();
}

// The handler points into this call's frame, so it goes however the run ends.
class ConnectedResponse {
 public:
  ConnectedResponse(GtkDialog* dialog, DialogRun& run)
      : dialog_(dialog),
        handler_(g_signal_connect(dialog, "response", G_CALLBACK(guarded<on_response>()), &run)) {}
  // Without this disconnect, a later response would write into a DialogRun whose frame is gone.
  ~ConnectedResponse() { g_signal_handler_disconnect(dialog_, handler_); }
  ConnectedResponse(const ConnectedResponse&) = delete;
  ConnectedResponse& operator=(const ConnectedResponse&) = delete;

 private:
  GtkDialog* dialog_;
  gulong handler_;
};

}  // namespace

int run_dialog(GtkDialog* dialog) {
  DialogRun run;
  const ConnectedResponse connected(dialog, run);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_widget_show(GTK_WIDGET(dialog));
  run.loop.run();
  return run.response;
}

}  // namespace vcl::wayland
