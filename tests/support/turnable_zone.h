#pragma once

#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <optional>
#include <string>

#include "rtl/os/posix/local_zone.h"
#include "support/temp_folder.h"

namespace orvelle_test {

// The local time zone, for one test, read through a link of the test's own that `turn` points at
// another zone, as an administrator's change of zone turns /etc/localtime; the process's watch
// follows the link from the start. Then the zone the process had.
class TurnableZone {
 public:
  TurnableZone() {
    if (const char* current = ::getenv("TZ"))
      previous_ = current;
    std::filesystem::create_symlink(kZones + "GMT-3", link());
    ::setenv("TZ", (":" + link()).c_str(), 1);
    ::tzset();
    rtl::os::local_zone_watch();
  }
  TurnableZone(const TurnableZone&) = delete;
  TurnableZone& operator=(const TurnableZone&) = delete;
  ~TurnableZone() {
    if (previous_)
      ::setenv("TZ", previous_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

  // Replaces the link in one step, as a package manager or timedatectl does.
  void turn() {
    std::filesystem::create_symlink(kZones + "GMT+5", link() + ".new");
    std::filesystem::rename(link() + ".new", link());
  }

 private:
  inline static const std::string kZones = "/usr/share/zoneinfo/Etc/";
  std::string link() const { return folder_.file("localtime"); }

  TempFolder folder_;
  std::optional<std::string> previous_;
};

}  // namespace orvelle_test
