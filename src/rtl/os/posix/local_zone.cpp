#include "rtl/os/posix/local_zone.h"

#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "rtl/exceptions.h"
#include "rtl/io_error.h"
#include "rtl/warnings.h"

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

// What the watch looks at: the zone file's name in its folder, where the system's tools put a new
// link or file in place of the old, and the file the name leads to, which may be written over.
// Reading the zone opens the file but changes nothing, so it never wakes the watch itself.
constexpr std::uint32_t kFolderEvents =
    IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CLOSE_WRITE | IN_ATTRIB | IN_ONLYDIR;
constexpr std::uint32_t kFileEvents =
    IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

struct ZoneWatch {
  int descriptor = -1;
  std::string path;
  std::string name;
  int folder = -1;
  int file = -1;
};

ZoneWatch watch;
bool reread_pending = false;

// A zone file or folder that does not exist (TZ holding a rule rather than a name) has nothing to
// watch; any other refusal (the system's limit on watches) leaves the once-a-second look alone.
int add_watch(const std::string& path, std::uint32_t events) {
  const int added = ::inotify_add_watch(watch.descriptor, path.c_str(), events);
  if (added < 0 && errno != ENOENT && errno != ENOTDIR && errno != EACCES) {
    report_warning("not watching " + path + " for a change of time zone (" + std::strerror(errno) +
                   "); a change of zone is seen at the next look at the time");
  }
  return added;
}

void watch_zone_file(const std::string& path) {
  if (watch.folder >= 0)
    ::inotify_rm_watch(watch.descriptor, watch.folder);
  if (watch.file >= 0)
    ::inotify_rm_watch(watch.descriptor, watch.file);
  const std::size_t slash = path.rfind('/');
  watch.path = path;
  watch.name = path.substr(slash + 1);
  watch.folder = add_watch(slash == 0 ? "/" : path.substr(0, slash), kFolderEvents);
  watch.file = add_watch(path, kFileEvents);
}

bool concerns_zone(const inotify_event& event) {
  if (event.mask & IN_Q_OVERFLOW)
    return true;
  if (event.wd == watch.file)
    return true;
  return event.wd == watch.folder && event.len > 0 && watch.name == event.name;
}

}  // namespace

void follow_local_zone(std::time_t now_second) {
  static std::optional<std::time_t> checked_second;
  static ZoneFile last;
  if (checked_second == now_second && !reread_pending)
    return;
  checked_second = now_second;
  ZoneFile now = zone_file();
  if (watch.descriptor >= 0 && now.path != watch.path)
    watch_zone_file(now.path);
  if (now == last && !reread_pending)
    return;
  reread_pending = false;
  last = std::move(now);
  read_zone_anew();
}

int local_zone_watch() {
  if (watch.descriptor < 0) {
    watch.descriptor = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch.descriptor < 0) {
      report_warning(std::string("not watching the time zone (") + std::strerror(errno) +
                     "); a change of zone is seen at the next look at the time");
      return -1;
    }
  }
  if (const std::string path = zone_file_path(); path != watch.path)
    watch_zone_file(path);
  return watch.descriptor;
}

bool take_local_zone_change() {
  alignas(inotify_event) char events[4096];
  bool changed = false;
  for (;;) {
    const ssize_t length = ::read(watch.descriptor, events, sizeof events);
    if (length <= 0)
      break;
    for (ssize_t at = 0; at < length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      changed = changed || concerns_zone(*event);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  if (changed) {
    // A turned link leads to another file, and a replaced one is a new file: both are watched
    // again.
    watch_zone_file(zone_file_path());
    reread_pending = true;
  }
  return changed;
}

}  // namespace rtl::os
