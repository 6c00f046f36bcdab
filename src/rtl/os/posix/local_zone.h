#pragma once

#include <ctime>

namespace rtl::os {

// Makes the C library's local time follow a zone changed while the program runs: the zone file
// that TZ names (or /etc/localtime) is looked at once per wall-clock second, `now_second`, and
// read anew when it is another file or has been rewritten.
void follow_local_zone(std::time_t now_second);

}  // namespace rtl::os
