#pragma once

#include "vcl/callback_guard.h"
#include "vcl/win32/system_headers.h"

// Every window procedure and hook runs its body through the layer's guard; the loops that
// dispatch to them raise what it kept once the system has given control back.
namespace vcl::win32 {

using vcl::call_guarded;
using vcl::rethrow_kept_exception;

}  // namespace vcl::win32
