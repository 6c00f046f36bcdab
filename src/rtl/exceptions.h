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

  // What the user needs beyond the system's words, told after them: what the program was doing
  // and with which file ("while saving the settings to /home/a/.config/orvelle/ov.cnf"), and what
  // may help. The first one given stays: it is the closest to the failure.
  void add_context(const std::string& doing, const std::string& hint);
  const std::string& doing() const { return doing_; }
  const std::string& hint() const { return hint_; }

 private:
  std::string message_;
  std::string doing_;
  std::string hint_;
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
