#include <cstdlib>
#include <string>

#include "vcl/fltk/native_session.h"
#include "vcl/platform/backend_error.h"

namespace vcl::fltk {

// A build without the native Wayland program runs on X11 whatever the session.
void hand_over_to_native_program() {
  const char* asked = std::getenv("ORVELLE_BACKEND");
  const std::string name = asked == nullptr ? "" : asked;
  if (name.empty() || name == "x11")
    return;
  if (name == "wayland") {
    throw platform::BackendError(
        "ORVELLE_BACKEND=wayland: this build has no native Wayland program (built with "
        "-DORVELLE_WAYLAND=OFF); the clock runs on X11 through XWayland (ORVELLE_BACKEND=x11)");
  }
  throw platform::BackendError("ORVELLE_BACKEND=" + name +
                               " names no way to run the clock; it takes x11 or wayland");
}

}  // namespace vcl::fltk
