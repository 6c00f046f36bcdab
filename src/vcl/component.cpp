/*
 * Frees owned components one at a time from the back, so the newest go first.
 */
#include "vcl/component.h"

namespace vcl {

TComponent::TComponent(TComponent* owner) : owner_(owner) {}

TComponent::~TComponent() {
  DestroyComponents();
}

void TComponent::DestroyComponents() {
  while (!owned_.empty())
    owned_.pop_back();
}

}  // namespace vcl
