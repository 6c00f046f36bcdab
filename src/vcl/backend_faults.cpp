/*
 * Keeps one pending flag per backend step: injecting sets it, and taking reads and clears it in
 * one exchange, so each injected fault is reported once.
 */
#include "vcl/platform/backend_faults.h"

#include <array>
#include <utility>

namespace vcl::platform {
namespace {

std::array<bool, 3> pending_faults{};

bool& fault_at(BackendStep step) {
  return pending_faults[static_cast<int>(step)];
}

}  // namespace

void inject_backend_fault(BackendStep step) {
  fault_at(step) = true;
}

void clear_backend_faults() {
  pending_faults.fill(false);
}

bool take_backend_fault(BackendStep step) {
  return std::exchange(fault_at(step), false);
}

}  // namespace vcl::platform
