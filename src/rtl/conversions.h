#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

// Reads a signed 32-bit number written in decimal ("-12", "+007") or in hexadecimal after one of
// the prefixes "$", "x", "X", "0x", "0X" ("$FF"); hexadecimal values of $80000000 and up give the
// negative numbers with the same bits. Anything else throws EConvertError.
std::int32_t StrToInt(std::string_view text);

// Plain signed decimal: "-" for negative values, no "+", no leading zeros.
std::string IntToStr(std::int32_t value);

}  // namespace rtl
