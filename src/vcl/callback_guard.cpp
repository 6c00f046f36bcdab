#include "vcl/callback_guard.h"

#include <utility>

namespace vcl {
namespace {

// The first failure is the cause; what fails after it while the dispatch unwinds is its echo.
std::exception_ptr kept;

}  // namespace

void keep_for_later(std::exception_ptr error) noexcept {
  if (!kept)
    kept = std::move(error);
}

void rethrow_kept_exception() {
  if (kept)
    std::rethrow_exception(std::exchange(kept, nullptr));
}

}  // namespace vcl
