#pragma once

#include <glib.h>

namespace vcl::wayland {

// A nested run of the main loop, for a menu that must answer before its caller goes on; timers
// and the clock's painting keep going inside it.
class ModalLoop {
 public:
  ModalLoop() : loop_(g_main_loop_new(nullptr, FALSE)) {}
  ~ModalLoop() { g_main_loop_unref(loop_); }
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

  void run() { g_main_loop_run(loop_); }
  // Ends the run once what is being dispatched now is done.
  void end_soon() {
    g_idle_add(
        [](gpointer loop) {
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return G_SOURCE_REMOVE;
        },
        loop_);
  }

 private:
  GMainLoop* loop_;
};

}  // namespace vcl::wayland
