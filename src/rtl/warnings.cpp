/*
 * Sends each warning to the function set_warning_reporter installed, or, while none is, writes it
 * to standard error as one prefixed line.
 */
#include "rtl/warnings.h"

#include <iostream>
#include <utility>

namespace rtl {

namespace {

std::function<void(const std::string&)> warning_reporter;

}  // namespace

void report_warning(const std::string& message) {
  if (warning_reporter)
    warning_reporter(message);
  else
    std::cerr << "orvelle: " << message << '\n';
}

void set_warning_reporter(std::function<void(const std::string&)> reporter) {
  warning_reporter = std::move(reporter);
}

}  // namespace rtl
