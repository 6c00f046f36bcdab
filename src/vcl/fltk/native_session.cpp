/*
 * Decides at start-up whether the X11 program hands the process over to the native Wayland program
 * in its own directory. backend_asked_for reads ORVELLE_BACKEND; in automatic mode the native
 * program must be executable and a short-lived Wayland connection must list the layer-shell
 * global. execl then replaces the process, and an execl that returns throws with the system's
 * reason.
 */
#include "vcl/fltk/native_session.h"

#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "rtl/files.h"
#include "vcl/guarded_callback.h"
#include "vcl/platform/backend_error.h"

namespace vcl::fltk {
namespace {

constexpr char kNativeProgram[] = "orvelle-wayland";

enum class Choice { kAutomatic, kX11, kWayland };

Choice backend_asked_for() {
  const char* asked = std::getenv("ORVELLE_BACKEND");
  // An empty value counts as unset.
  if (asked == nullptr || asked[0] == '\0')
    return Choice::kAutomatic;
  const std::string_view name = asked;
  if (name == "x11")
    return Choice::kX11;
  if (name == "wayland")
    return Choice::kWayland;
  // The match is exact, so a value such as "X11" in capitals ends up here and throws.
  throw platform::BackendError("ORVELLE_BACKEND=" + std::string(name) +
                               " names no way to run the clock; it takes x11 or wayland");
}

// Called once for each global the compositor lists; it sets the bool passed as user data when the
// layer-shell interface is among them.
void on_global(void* offered, wl_registry*, uint32_t, const char* interface, uint32_t) {
  if (std::strcmp(interface, "zwlr_layer_shell_v1") == 0)
    *static_cast<bool*>(offered) = true;
}

// The listener needs this member even though removals do not matter here.
void on_global_removed(void*, wl_registry*, uint32_t) {}

// Only the list of globals is asked for: the connection ends before anything is made on it.
bool compositor_offers_layer_shell() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name == nullptr || name[0] == '\0')
    return false;
  // Passing nullptr lets libwayland take the socket name from WAYLAND_DISPLAY itself.
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr)
    return false;
  bool offered = false;
  static const wl_registry_listener listener{guarded<on_global>(), guarded<on_global_removed>()};
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &listener, &offered);
  // One roundtrip is enough for the compositor to have sent every global it lists to a new
  // registry.
  wl_display_roundtrip(display);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return offered;
}

std::string native_program_path() {
  // The native program is looked for beside this executable.
  return rtl::extract_file_path(rtl::executable_path()) + kNativeProgram;
}

}  // namespace

void hand_over_to_native_program() {
  const Choice choice = backend_asked_for();
  if (choice == Choice::kX11)
    return;
  const std::string native = native_program_path();
  // With ORVELLE_BACKEND=wayland both checks are skipped, so a missing program only shows as execl
  // failing and the throw below.
  if (choice == Choice::kAutomatic &&
      (access(native.c_str(), X_OK) != 0 || !compositor_offers_layer_shell()))
    return;
  // The native program gets its bare name as argv[0] and no other arguments; execl passes the
  // current environment on.
  execl(native.c_str(), kNativeProgram, static_cast<char*>(nullptr));
  throw platform::BackendError("ORVELLE_BACKEND=wayland: cannot start the native Wayland program " +
                               native + ": " + std::strerror(errno));
}

}  // namespace vcl::fltk
