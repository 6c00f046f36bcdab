#include "rtl/os/posix/local_zone.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "rtl/exceptions.h"
#include "rtl/io_error.h"

namespace rtl::os {
namespace {

// Which file the C library takes the zone from, by the rules it reads TZ with.
std::string zone_file_path() {
  const char* variable = ::getenv("TZ");
  std::string_view name = variable == nullptr ? "/etc/localtime" : variable;
  if (name.empty())
    name = "Universal";
  if (name.starts_with(':'))
    name.remove_prefix(1);
  if (name.starts_with('/'))
    return std::string(name);
  const char* folder = ::getenv("TZDIR");
  return std::string(folder != nullptr && *folder != '\0' ? folder : "/usr/share/zoneinfo") + "/" +
         std::string(name);
}

// What tells one zone file from another: a link turned to another zone ends at another file,
// and a file written over in place has a new time of change.
struct ZoneFile {
  std::string path;
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const ZoneFile& other) const {
    return path == other.path && exists == other.exists && device == other.device &&
           inode == other.inode && size == other.size && same(modified, other.modified) &&
           same(changed, other.changed);
  }

 private:
  static bool same(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
  }
};

ZoneFile zone_file() {
  ZoneFile file;
  file.path = zone_file_path();
  struct stat status {};
  if (::stat(file.path.c_str(), &status) == 0) {
    file.exists = true;
    file.device = status.st_dev;
    file.inode = status.st_ino;
    file.size = status.st_size;
    file.modified = status.st_mtim;
    file.changed = status.st_ctim;
  }
  return file;
}

// The C library reads the zone file afresh only for a TZ it does not hold already, so TZ
// names another zone for a moment and then its own again.
void read_zone_anew() {
  const char* variable = ::getenv("TZ");
  const std::optional<std::string> own =
      variable == nullptr ? std::nullopt : std::optional<std::string>(variable);
  if (::setenv("TZ", own == "UTC0" ? "GMT0" : "UTC0", 1) != 0)
    throw EInOutError(io_error_code(errno));
  ::tzset();
  const int restored = own ? ::setenv("TZ", own->c_str(), 1) : ::unsetenv("TZ");
  ::tzset();
  if (restored != 0)
    throw EInOutError(io_error_code(errno));
}

}  // namespace

void follow_local_zone(std::time_t now_second) {
  static std::optional<std::time_t> checked_second;
  static ZoneFile last;
  if (checked_second == now_second)
    return;
  checked_second = now_second;
  ZoneFile now = zone_file();
  if (now == last)
    return;
  last = std::move(now);
  read_zone_anew();
}

}  // namespace rtl::os
