#pragma once

// A clock asked to end by a signal (SIGTERM at log-out or from a service manager, SIGINT from
// its terminal, SIGHUP when that terminal goes) ends as after its Close command: the loop
// returns and the clock gives back what it holds, its lock file first. The default action would
// end the process on the spot and leave the file behind.
namespace vcl::posix {

// The descriptor that turns readable once such a signal has arrived, set up at the first call.
// A backend's loop watches it and ends when it can be read. Throws BackendError when the system
// gives no pipe or handler.
int termination_descriptor();

// Reads what the signals left in the descriptor, so that the watch does not fire again for them.
void take_termination_signals();

}  // namespace vcl::posix
