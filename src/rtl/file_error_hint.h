#pragma once

#include <string>
#include <utility>

#include "rtl/exceptions.h"

namespace rtl {

// A sentence that tells the user what may help after a failure with `error_code` (an
// EInOutError's code) befell the file at `path`, judged by what lies on the way to it now; empty
// where nothing useful can be said.
std::string file_error_hint(int error_code, const std::string& path);

// Runs `action`. A failure leaving it takes along what the program was doing ("while saving the
// settings to /home/a/.config/orvelle/ov.cnf") and, for a failure of the file at `path`, a hint,
// so that the box which reports it names the file and what to do.
template <typename Action>
decltype(auto) with_file_context(const std::string& doing, const std::string& path,
                                 Action&& action) {
  try {
    return std::forward<Action>(action)();
  } catch (EInOutError& error) {
    error.add_context(doing, file_error_hint(error.ErrorCode(), path));
    throw;
  } catch (Exception& error) {
    error.add_context(doing, "");
    throw;
  }
}

}  // namespace rtl
