/*
 * Checks rtl's exception types: the message EInOutError gives for each I/O error code, that
 * EConvertError can be caught as Exception with its message intact, and how io_error_code maps
 * errno values to classic codes.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "rtl/exceptions.h"
#include "rtl/io_error.h"

namespace rtl {
namespace {

TEST(EInOutError, MessageFollowsTheCode) {
  struct Case {
    int code;
    const char* message;
  };
  // Codes 2 through 5 have their own wording. Any other code, 0 included, reads "I/O error"
  // followed by the number.
  const Case cases[] = {
      {2, "File not found"},     {3, "Invalid filename"}, {4, "Too many open files"},
      {5, "File access denied"}, {0, "I/O error 0"},      {1, "I/O error 1"},
      {6, "I/O error 6"},        {32, "I/O error 32"},    {112, "I/O error 112"},
  };
  for (const auto& [code, message] : cases) {
    SCOPED_TRACE(code);
    EInOutError error(code);
    EXPECT_EQ(error.ErrorCode(), code);
    EXPECT_EQ(error.Message(), message);
    // what() must return the same text as Message().
    EXPECT_STREQ(error.what(), message);
  }
}

TEST(Exception, ConversionFailureIsAnExceptionWithItsMessage) {
  try {
    throw EConvertError("'abc' is not a valid integer value");
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "'abc' is not a valid integer value");
    EXPECT_STREQ(error.what(), "'abc' is not a valid integer value");
  }
}

TEST(IoErrorCode, SystemErrorsGetTheirClassicCodes) {
  struct Case {
    int errno_value;
    int code;
  };
  // Several errno values share one code. ENOTDIR, ENAMETOOLONG and ELOOP all give 3, and the
  // permission-style errors all give 5. EIO gives 31, the same code as the general failure checked
  // below.
  const Case cases[] = {
      {ENOENT, 2},       {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {ELOOP, 3},    {EMFILE, 4},
      {ENFILE, 4},       {EACCES, 5},  {EPERM, 5},        {EROFS, 5},    {EISDIR, 5},
      {EWOULDBLOCK, 32}, {EIO, 31},    {ENOSPC, 112},     {EDQUOT, 112}, {EBUSY, 170},
      {EXDEV, 17},       {EFBIG, 223}, {EBADF, 6},        {EEXIST, 80},
  };
  for (const auto& [errno_value, code] : cases) {
    SCOPED_TRACE(errno_value);
    EXPECT_EQ(io_error_code(errno_value), code);
  }
}

// The system's own number would read as an unrelated classic code (EINVAL's 22 as a wrong
// diskette, ENOTEMPTY's 39 as a full disk), so an unknown failure is a general one.
TEST(IoErrorCode, SystemErrorsWithoutAClassicCodeAreGeneralFailures) {
  // Zero, meaning no system error at all, also maps to the general failure.
  for (const int errno_value : {EINVAL, ENOTEMPTY, ETXTBSY, EOVERFLOW, ESTALE, 0}) {
    SCOPED_TRACE(errno_value);
    EXPECT_EQ(io_error_code(errno_value), 31);
  }
}

}  // namespace
}  // namespace rtl
