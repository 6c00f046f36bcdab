#pragma once

#include <optional>

namespace rtl {

// The steps of reading and saving a file at which the system can fail. Tests make them fail on
// purpose, since a failing disk or flush cannot be produced on demand (and root ignores
// permissions).
enum class FileStep { kRead, kCreate, kWrite, kFlush, kReplace };

// Makes the next operation at `step` fail as if the system had returned `error_number`.
void inject_file_fault(FileStep step, int error_number);
void clear_file_faults();

// Used by the file operations: the error to pretend for this operation at `step`, if one was
// injected; taking it clears it.
std::optional<int> take_file_fault(FileStep step);

}  // namespace rtl
