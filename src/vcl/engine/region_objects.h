#pragma once

#include <cstddef>

#include "region/region.h"
#include "vcl/types.h"

// The region objects behind HRGN for the backends that build on our own region engine.
namespace vcl::engine {

const region::Region& region_of(HRGN handle);
std::size_t live_region_count();

}  // namespace vcl::engine
