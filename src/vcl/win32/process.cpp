#include <string>

#include "rtl/warnings.h"
#include "vcl/application.h"
#include "vcl/platform/backend_faults.h"
#include "vcl/win32/callback_guard.h"
#include "vcl/win32/window_class.h"

namespace vcl::platform {
namespace {

::HANDLE single_instance_mutex = nullptr;

// An injected lock fault fails the call as a system out of handles would.
::HANDLE create_single_instance_mutex() {
  if (take_backend_fault(BackendStep::kLock)) {
    ::SetLastError(ERROR_NO_SYSTEM_RESOURCES);
    return nullptr;
  }
  return ::CreateMutexA(nullptr, FALSE, "Local\\Orvelle-single-instance");
}

}  // namespace

// The named mutex closes the gap the window look-up leaves open: two copies started at the same
// moment both see no window yet, but only one of them creates the mutex. "Local" keys it to the
// logon session, as the window look-up is keyed to the desktop. Where the name is taken by
// another kind of object the clock goes on without the mutex, since the running copy's window
// still stops a second one.
void start_process() {
  single_instance_mutex = create_single_instance_mutex();
  if (single_instance_mutex == nullptr) {
    rtl::report_warning("not using the single-instance lock (system error " +
                        std::to_string(::GetLastError()) +
                        "); another copy is still found by its window");
    return;
  }
  if (::GetLastError() == ERROR_ALREADY_EXISTS)
    Halt(0);
}

void end_process() {
  if (single_instance_mutex != nullptr)
    ::CloseHandle(single_instance_mutex);
  single_instance_mutex = nullptr;
}

void run_message_loop() {
  MSG message{};
  for (;;) {
    const BOOL result = ::GetMessageA(&message, nullptr, 0, 0);
    if (result == 0)
      return;
    if (result < 0)
      win32::fail("GetMessage");
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
    win32::rethrow_kept_exception();
  }
}

void quit_message_loop() {
  ::PostQuitMessage(0);
}

}  // namespace vcl::platform
