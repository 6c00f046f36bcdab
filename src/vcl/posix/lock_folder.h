#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

// The folder the one-copy lock lives in. Whoever may write to it may swap the lock file or hold it
// for ever, so it must be a folder no other user can write to: the user's runtime folder where it
// is one, else a folder of the user's own in the temporary folder. That folder is per machine
// and emptied at boot as the runtime folder is; a home folder may be shared by several machines,
// where one machine's lock would keep the clock off the same-numbered display of another.
namespace vcl::posix {

// A folder of this user's that no one else may write to.
bool is_private_folder(const struct stat& status);

// Where the lock folder is: the runtime folder if it is private, else the user's own folder in
// the temporary folder, which may not exist yet.
std::string lock_folder_path();

// Opens the lock folder, making the user's own folder where the runtime folder will not do; what
// is wrong with either is reported, the last report ending with `without_lock`. Gives the open
// folder's descriptor, or -1 where there is no private folder to be had.
int open_lock_folder(std::string_view without_lock);

}  // namespace vcl::posix
