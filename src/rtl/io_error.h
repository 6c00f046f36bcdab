#pragma once

namespace rtl {

// The code an EInOutError carries for a failure the system reported as `errno_value`. Failures
// with a classic code of their own get it (2 not found, 3 bad name, 4 too many open files, 5 access
// denied, 31 device failure, 32 sharing violation, 112 disk full); any other keeps the system's
// own number.
int io_error_code(int errno_value);

}  // namespace rtl
