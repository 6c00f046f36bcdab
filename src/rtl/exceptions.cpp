/*
 * Builds the library's exceptions. The message is fixed at construction, and EInOutError derives
 * its message from the code. add_context fills the doing and hint fields only while each is still
 * empty.
 */
#include "rtl/exceptions.h"

#include <utility>

namespace rtl {

namespace {

std::string in_out_message(int error_code) {
  switch (error_code) {
    case 2:
      return "File not found";
    case 3:
      return "Invalid filename";
    case 4:
      return "Too many open files";
    case 5:
      return "File access denied";
    default:
      // Codes without a sentence of their own, such as 32, read as "I/O error 32".
      return "I/O error " + std::to_string(error_code);
  }
}

}  // namespace

Exception::Exception(std::string message) : message_(std::move(message)) {}

const std::string& Exception::Message() const {
  return message_;
}

const char* Exception::what() const noexcept {
  return message_.c_str();
}

void Exception::add_context(const std::string& doing, const std::string& hint) {
  if (doing_.empty())
    doing_ = doing;
  if (hint_.empty())
    hint_ = hint;
}

EInOutError::EInOutError(int error_code)
    : Exception(in_out_message(error_code)), error_code_(error_code) {}

int EInOutError::ErrorCode() const {
  return error_code_;
}

}  // namespace rtl
