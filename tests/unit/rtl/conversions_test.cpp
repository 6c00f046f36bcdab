/*
 * Pins down rtl's StrToInt and IntToStr. It fixes which texts StrToInt accepts as 32-bit signed
 * decimal or hexadecimal numbers, the exact EConvertError message for every other text, and
 * IntToStr's plain decimal output.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "rtl/conversions.h"
#include "rtl/exceptions.h"

namespace rtl {
namespace {

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

TEST(StrToInt, ReadsDecimalAndHexadecimalNumbers) {
  struct Case {
    std::string_view text;
    std::int32_t value;
  };
  // Decimal takes an optional sign and any number of leading zeros. Hexadecimal takes a $, x, X,
  // 0x or 0X prefix, any letter case and no sign. Hex digits are read as 32 bits and wrapped to
  // signed, so $80000000 gives the minimum and $FFFFFFFF gives -1, while a decimal value must
  // itself fit the int32 range.
  const Case cases[] = {
      {"0", 0},
      {"7", 7},
      {"+7", 7},
      {"-7", -7},
      {"-0", 0},
      {"007", 7},
      {"887", 887},
      {"16711680", 16711680},
      {"2147483647", kInt32Max},
      {"+2147483647", kInt32Max},
      {"-2147483648", kInt32Min},
      {"00000000000000000000002147483647", kInt32Max},
      {"-00000000000000000000002147483648", kInt32Min},
      {"$FF", 255},
      {"$ff", 255},
      {"xFF", 255},
      {"XfF", 255},
      {"0x0000FF", 255},
      {"0XAbC", 2748},
      {"$0", 0},
      {"x0", 0},
      {"$000000FF", 255},
      {"$7FFFFFFF", kInt32Max},
      {"$80000000", kInt32Min},
      {"$FFFFFFFF", -1},
      {"0x0000000000000000FFFFFFFF", -1},
      {"$FF0000", 16711680},
  };
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(StrToInt(text), value);
  }
}

TEST(StrToInt, RejectsEverythingElseQuotingTheTextExactly) {
  // The rejected texts cover surrounding whitespace, lone or doubled signs and prefixes, a sign on
  // either side of a hex prefix, decimal values outside int32, hex wider than 32 bits, stray
  // characters, a non-ASCII byte and an embedded NUL.
  const std::string_view texts[] = {
      "",
      " ",
      " 1",
      "1 ",
      "1\t",
      "+",
      "-",
      "++1",
      "--1",
      "+-1",
      "$",
      "x",
      "X",
      "0x",
      "0X",
      "$$1",
      "-0x10",
      "+$10",
      "-$1",
      "$-1",
      "$+1",
      "00x1",
      "0$1",
      "1x",
      "2147483648",
      "-2147483649",
      "4294967295",
      "99999999999999999999999999999999",
      "-99999999999999999999999999999999",
      "$100000000",
      "0x1FFFFFFFF",
      "$FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
      "1a",
      "abc",
      "0x1G",
      "$ FF",
      "1.0",
      "1e3",
      "0b101",
      "%&",
      "\xB9",
      std::string_view("1\0", 2),
  };
  for (std::string_view text : texts) {
    SCOPED_TRACE(text);
    try {
      StrToInt(text);
      ADD_FAILURE() << "no EConvertError";
    } catch (const EConvertError& error) {
      // The message quotes the text byte for byte. std::string(text) keeps the embedded NUL, so
      // the expected string for that case holds both bytes.
      EXPECT_EQ(error.Message(), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

// Output has no padding and no plus sign, and the minimum value prints in full.
TEST(IntToStr, WritesPlainSignedDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(887), "887");
  EXPECT_EQ(IntToStr(-5), "-5");
  EXPECT_EQ(IntToStr(kInt32Max), "2147483647");
  EXPECT_EQ(IntToStr(kInt32Min), "-2147483648");
}

}  // namespace
}  // namespace rtl
