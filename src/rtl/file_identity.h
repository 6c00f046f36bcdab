#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rtl {

// Which file a name led to at one moment. The same file, untouched since, has the same identity;
// a file put in its place, or the same file written since, has another.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  std::uint64_t size = 0;
  std::int64_t modified = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file that opening `path` would open; nullopt where nothing is there or the
// system cannot tell.
std::optional<FileIdentity> identity_of(const std::string& path);

}  // namespace rtl
