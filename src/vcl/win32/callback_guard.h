#pragma once

#include <exception>

#include "vcl/win32/system_headers.h"

// Exceptions must not unwind through the system's frames between a window procedure and the
// loop that dispatched to it. Errors are reported where they stop; anything else (the run
// time's exit request) waits in the backend and is raised again once the dispatch has returned.
namespace vcl::win32 {

void keep_for_later(std::exception_ptr error) noexcept;
// Raises what a callback could not let through, once it is back on our own frames.
void rethrow_kept_exception();

template <typename Body>
LRESULT call_guarded(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::exception& error) {
    try {
      if (vcl::Application == nullptr)
        throw;
      vcl::Application->HandleException(error);
    } catch (...) {
      keep_for_later(std::current_exception());
    }
  } catch (...) {
    keep_for_later(std::current_exception());
  }
  return 0;
}

}  // namespace vcl::win32
