#pragma once

#include <exception>
#include <string>

namespace rtl {

// The root of every failure the run-time library reports; the application shows Message().
class Exception : public std::exception {
 public:
  explicit Exception(std::string message);
  const std::string& Message() const;
  const char* what() const noexcept override;

 private:
  std::string message_;
};

// A file could not be opened, read, written or closed. The code follows the classic system error
// numbers (2 file not found, 5 access denied, 32 sharing violation, ...).
class EInOutError : public Exception {
 public:
  explicit EInOutError(int error_code);
  int ErrorCode() const;

 private:
  int error_code_;
};

// A text did not convert to a number.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace rtl
