#pragma once

#include <string>

// How the program speaks to the user before anything of it runs: its usage, its version, an
// option it refuses. The desktop programs' backends provide this; the simulated desktop has no
// command line.
namespace vcl {

// The system the program is built for, which names the places of its files and the environment
// it reads.
enum class HostSystem { kLinux, kWindows };

HostSystem host_system();

// On the standard output, or the standard error for a refusal (`is_error`), where the program has
// a terminal; a Windows program has none, so there the words open in a message box.
void show_program_answer(const std::string& text, bool is_error);

}  // namespace vcl
