#pragma once

#include <optional>

#include "vcl/callback_guard.h"

// The one form in which the layer hands a function of its own to the system or a toolkit (a
// timer's or a descriptor's watch, a signal handler, a widget's callback, an error handler):
// `guarded<on_event>` has on_event's signature and runs its body through call_guarded, so no
// registration can forget the guard and nothing unwinds through the caller's frames. A failed
// body answers its caller with the value-initialised result, or with `on_failure` where that
// would mean the wrong thing (GLib removes a source whose callback answers FALSE).
namespace vcl {
namespace guarded_detail {

template <auto Callback, auto... OnFailure>
struct Guarded;

template <typename Result, typename... Args, Result (*Callback)(Args...), auto... OnFailure>
struct Guarded<Callback, OnFailure...> {
  static Result call(Args... args) noexcept {
    if constexpr (sizeof...(OnFailure) == 0) {
      return call_guarded([&]() -> Result { return Callback(args...); });
    } else {
      const std::optional<Result> result =
          call_guarded([&]() -> std::optional<Result> { return Callback(args...); });
      return result ? *result : Result(OnFailure...);
    }
  }
};

}  // namespace guarded_detail

// The same function at every use, so a toolkit's remove call finds what its add call was given.
template <auto Callback, auto... OnFailure>
inline constexpr auto guarded = &guarded_detail::Guarded<Callback, OnFailure...>::call;

}  // namespace vcl
