#pragma once

#include <optional>

#include "vcl/callback_guard.h"

// The one form in which the layer hands a function of its own to the system or a toolkit (a
// timer's or a descriptor's watch, a signal handler, a widget's callback, an error handler):
// `guarded<on_event>()` gives a function of on_event's signature that runs its body through
// call_guarded, so no registration can forget the guard and nothing unwinds through the caller's
// frames. A failed body answers its caller with the value-initialised result, or with `on_failure`
// where that would mean the wrong thing (GLib removes a source whose callback answers FALSE).
namespace vcl {
namespace guarded_detail {

template <auto callback, auto... on_failure>
struct Guarded;

template <typename Result, typename... Args, Result (*callback)(Args...), auto... on_failure>
struct Guarded<callback, on_failure...> {
  static Result call(Args... args) noexcept {
    if constexpr (sizeof...(on_failure) == 0) {
      return call_guarded([&]() -> Result { return callback(args...); });
    } else {
      const std::optional<Result> result =
          call_guarded([&]() -> std::optional<Result> { return callback(args...); });
      return result ? *result : Result(on_failure...);
    }
  }
};

}  // namespace guarded_detail

// The same function at every use, so a toolkit's remove call finds what its add call was given.
template <auto callback, auto... on_failure>
constexpr auto guarded() {
  return &guarded_detail::Guarded<callback, on_failure...>::call;
}

}  // namespace vcl
