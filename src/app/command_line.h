#pragma once

#include <string>
#include <vector>

#include "vcl/program_answer.h"

// What the command line asks of the program before a clock starts.
struct CommandLineAnswer {
  // Nothing else was asked: the clock runs.
  bool start_clock = true;
  // Where no clock starts, what the user is told, and whether it is a refusal (standard error).
  std::string text;
  bool is_error = false;
  int exit_code = 0;
};

// The clock takes no arguments but --help and --version. Anything else is refused, naming the
// first argument it does not know, as a clock started on a mistyped option would hide the
// mistake; a refusal wins over a question. `arguments` starts with the program's own name.
CommandLineAnswer read_command_line(const std::vector<std::string>& arguments,
                                    vcl::HostSystem system);
