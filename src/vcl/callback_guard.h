#pragma once

#include <exception>

#include "vcl/application.h"

// Exceptions must not unwind through the frames of the system or toolkit between its callback
// into our code and the loop that dispatched to it: neither expects it, and it keeps no state
// straight across one. A callback's error the user can act on is reported where it stops, as an
// event handler's is; anything else (the run time's exit request, an error that cannot be shown)
// waits in the layer and is raised again once the dispatch has returned to our own frames.
namespace vcl {

void keep_for_later(std::exception_ptr error) noexcept;
// Raises what a callback could not let through; the backends call it after every dispatch.
void rethrow_kept_exception();

// Runs a callback's body; when it fails, gives the value-initialised result (a window procedure's
// 0, FLTK's "event not used").
template <typename Body>
auto call_guarded(Body&& body) noexcept -> decltype(body()) {
  try {
    return body();
  } catch (const std::exception& error) {
    try {
      if (Application == nullptr)
        throw;
      Application->HandleException(error);
    } catch (...) {
      keep_for_later(std::current_exception());
    }
  } catch (...) {
    keep_for_later(std::current_exception());
  }
  return decltype(body())();
}

}  // namespace vcl
