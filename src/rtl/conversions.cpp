/*
 * Turns text into a signed 32-bit integer and back. parse_integer picks hexadecimal by its prefix,
 * or else decimal with an optional sign, and both go through parse_digits, which rejects empty
 * text, foreign characters and values above a limit. StrToInt turns any rejection into
 * EConvertError.
 */
#include "rtl/conversions.h"

#include <optional>

#include "rtl/exceptions.h"

namespace rtl {

namespace {

std::optional<int> digit_value(char c, int base) {
  int value;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  } else {
    return std::nullopt;
  }
  if (value >= base)
    return std::nullopt;
  return value;
}

// Stops as soon as the value passes `limit`, so a long run of digits cannot overflow.
std::optional<std::uint64_t> parse_digits(std::string_view digits, int base, std::uint64_t limit) {
  if (digits.empty())
    return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    auto digit = digit_value(c, base);
    if (!digit)
      return std::nullopt;
    // The value is checked after each digit, so it is at most 0xFFFFFFFF before the next multiply,
    // and value * 16 + 15 stays far below 2^64.
    value = value * base + *digit;
    if (value > limit)
      return std::nullopt;
  }
  return value;
}

std::optional<std::int32_t> parse_hexadecimal(std::string_view digits) {
  auto value = parse_digits(digits, 16, 0xFFFFFFFFu);
  if (!value)
    return std::nullopt;
  // For example, "FFFFFFFF" parses to 4294967295, whose 32 bits read as -1.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
}

std::optional<std::int32_t> parse_decimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The negative limit is one larger, so "-2147483648" is accepted while "2147483648" is rejected.
  auto magnitude = parse_digits(text, 10, negative ? 2147483648u : 2147483647u);
  if (!magnitude)
    return std::nullopt;
  auto value = static_cast<std::int64_t>(*magnitude);
  // The negation is done in 64 bits, so negating 2147483648 cannot overflow before the value is
  // narrowed.
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<std::int32_t> parse_integer(std::string_view text) {
  // A sign is only read by parse_decimal, so "-$FF" fails on the '$'. A bare prefix such as "0x"
  // leaves empty digits, which also fail.
  if (text.starts_with("0x") || text.starts_with("0X"))
    return parse_hexadecimal(text.substr(2));
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    return parse_hexadecimal(text.substr(1));
  }
  return parse_decimal(text);
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
  if (auto value = parse_integer(text))
    return *value;
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

std::string IntToStr(std::int32_t value) {
  return std::to_string(value);
}

}  // namespace rtl
