#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "vcl/application.h"
#include "vcl/program_answer.h"

// The command line is answered before the run time starts, so that --help, --version and a
// refused option open no display and start no clock.
int main(int argc, char* argv[]) {
  const CommandLineAnswer answer =
      read_command_line(std::vector<std::string>(argv, argv + argc), vcl::host_system());
  if (!answer.start_clock) {
    vcl::show_program_answer(answer.text, answer.is_error);
    return answer.exit_code;
  }
  return vcl::run_program(orvelle_program);
}
