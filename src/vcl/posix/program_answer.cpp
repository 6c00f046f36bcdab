/*
 * Linux build: names Linux as the host and writes answers to standard output, or standard error
 * for refusals, flushed at once.
 */
#include "vcl/program_answer.h"

#include <cstdio>

namespace vcl {

HostSystem host_system() {
  return HostSystem::kLinux;
}

void show_program_answer(const std::string& text, bool is_error) {
  std::FILE* stream = is_error ? stderr : stdout;
  std::fputs(text.c_str(), stream);
  std::fflush(stream);
}

}  // namespace vcl
