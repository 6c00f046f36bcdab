#pragma once

#include <string>

#include "rtl/exceptions.h"

namespace vcl::platform {

// The platform refused what a backend asked of it (a timer, a window, a dialog, the display).
// The message names the call and the platform's reason, so the report the user sees says what
// went wrong without a look at the source.
class BackendError : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
};

}  // namespace vcl::platform
