/*
 * Keeps one pending fault per FileStep, indexed by the enum's value. An injected fault stays until
 * it is taken or cleared.
 */
#include "rtl/file_faults.h"

#include <array>
#include <utility>

namespace rtl {

namespace {

std::array<std::optional<int>, 5> pending_faults;

std::optional<int>& fault_at(FileStep step) {
  return pending_faults[static_cast<int>(step)];
}

}  // namespace

void inject_file_fault(FileStep step, int error_number) {
  fault_at(step) = error_number;
}

void clear_file_faults() {
  pending_faults.fill(std::nullopt);
}

std::optional<int> take_file_fault(FileStep step) {
  return std::exchange(fault_at(step), std::nullopt);
}

}  // namespace rtl
