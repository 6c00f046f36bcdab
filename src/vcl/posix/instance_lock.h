#pragma once

#include <string>
#include <string_view>

// One copy per user and display (an X display, or a Wayland session by its socket's name): a lock
// the system lets go of when the process ends, however it ends, so a crashed copy never blocks the
// next start.
namespace vcl::posix {

// The display a display name means: ":1", ":1.0" and "unix:1" are the same one.
std::string display_lock_key(std::string_view display_name);

// Where the lock for this user and display lives, in the lock folder (vcl/posix/lock_folder.h),
// under a name that holds the user id.
std::string instance_lock_path(std::string_view display_name);

enum class LockResult { kTaken, kHeldElsewhere, kUnavailable };

// Takes the lock and keeps it until release_instance_lock or the end of the process. Anything at
// the lock file's path but a plain file only this user may open is reported and replaced.
// Where the lock cannot be used, the warning ends with `without_lock`: what still keeps a second
// copy away, or what may happen without it.
LockResult take_instance_lock(
    std::string_view display_name,
    std::string_view without_lock = "another copy is still found by its window");
// Lets go of the lock and removes its file.
void release_instance_lock();

}  // namespace vcl::posix
