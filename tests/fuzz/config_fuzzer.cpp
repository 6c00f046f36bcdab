// Feeds arbitrary bytes to the clock as its settings file and starts it on the simulated desktop:
// the reader and the word splitter must end, stay in bounds and report problems only through
// their exceptions, and the clock must go on to run.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/program.h"
#include "vcl/application.h"
#include "vcl/sim/desktop.h"

namespace {

const std::filesystem::path& folder() {
  static const std::filesystem::path path = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvelle-fuzz-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr)
      std::abort();
    return std::filesystem::path(pattern);
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream file(folder() / "ov.cnf", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  vcl::sim::Desktop desktop;
  desktop.set_executable_path((folder() / "orvelle").string());
  // A clock that ended before its message loop would read nothing and hide every fault.
  if (vcl::run_program(orvelle_program) != 0 || desktop.sessions_run() != 1)
    std::abort();
  return 0;
}
