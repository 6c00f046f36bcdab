#pragma once

namespace rtl {

// The code an EInOutError carries for a failure the system reported as `errno_value`: always a
// classic code, never the system's own number, which would read as an unrelated classic one.
// Failures with a classic code of their own get it (2 not found, 3 bad name, 4 too many open
// files, 5 access denied, 6 not open, 17 another device, 31 device failure, 32 sharing violation,
// 80 file exists, 112 disk full, 170 busy, 223 file too large); any other is 31, a general
// failure.
int io_error_code(int errno_value);

}  // namespace rtl
