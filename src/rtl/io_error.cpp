#include "rtl/io_error.h"

#include <cerrno>

namespace rtl {

int io_error_code(int errno_value) {
  switch (errno_value) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return 5;
    // Only a file lock held by another process makes our file operations report "would block".
    case EWOULDBLOCK:
      return 32;
    // EIO's own number is 5 here, which would read as access denied: a failing device is reported
    // as a general device failure instead.
    case EIO:
      return 31;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return 112;
    // Passed on as they stand, these numbers would read as unrelated classic codes (EBADF's 9 as
    // a bad memory block); each has a classic code of its own.
    case EBADF:
      return 6;
    case EXDEV:
      return 17;
    case EEXIST:
      return 80;
    case EBUSY:
      return 170;
    case EFBIG:
      return 223;
    // Any other failure has no classic counterpart to name it: it is a general failure.
    default:
      return 31;
  }
}

}  // namespace rtl
