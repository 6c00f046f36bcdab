#pragma once

#include <ctime>

namespace rtl::os {

// Makes the C library's local time follow a zone changed while the program runs: the zone file
// that TZ names (or /etc/localtime) is looked at once per wall-clock second, `now_second`, and
// read anew when it is another file or has been rewritten.
void follow_local_zone(std::time_t now_second);

// A descriptor that turns readable as soon as the zone file that TZ names now may have changed (its
// name in its folder replaced, as the system's tools turn the link, or the file written over), so a
// program that looks at the time only once a minute can look again at once. -1 where the system
// cannot watch files; a warning says so, and the zone is then followed at the next look at the
// time.
int local_zone_watch();

// Takes what the watch reports. Gives whether the zone may have changed; if so, the zone's files
// are watched anew and the next look at the time reads the zone afresh, whatever second it is.
bool take_local_zone_change();

}  // namespace rtl::os
