#pragma once

namespace rtl {

// Raises the EInOutError for a failure the system reported as `system_error` (GetLastError).
// The system's classic error codes are the codes an EInOutError carries, so they are never read
// as errno values.
[[noreturn]] void fail_with_system_error(unsigned long system_error);
[[noreturn]] void fail_with_last_error();

}  // namespace rtl
