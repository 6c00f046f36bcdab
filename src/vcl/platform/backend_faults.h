#pragma once

namespace vcl::platform {

// The platform calls a backend makes that tests make fail on purpose, since the system will not
// refuse a timer, a window or the single-instance lock on demand.
enum class BackendStep { kTimer, kWindow, kLock };

// Makes the next call at `step` fail as the platform would fail it.
void inject_backend_fault(BackendStep step);
void clear_backend_faults();

// Used by the backends: whether this call at `step` is to fail; taking the fault clears it.
bool take_backend_fault(BackendStep step);

}  // namespace vcl::platform
