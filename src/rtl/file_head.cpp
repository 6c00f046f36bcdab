/*
 * Reads at most limit bytes in 64 KiB chunks. Each read is capped to what is still wanted, so the
 * result never exceeds limit.
 */
#include "rtl/file_head.h"

#include <algorithm>

#include "rtl/native_file.h"

namespace rtl {

std::string read_file_head(const std::string& path, std::size_t limit) {
  NativeFile file = NativeFile::open_shared(path);
  std::string contents;
  char chunk[65536];
  while (contents.size() < limit) {
    const std::size_t wanted = std::min(sizeof chunk, limit - contents.size());
    const std::size_t count = file.read_some(chunk, wanted);
    if (count == 0)
      break;
    contents.append(chunk, count);
  }
  // An explicit close reports failures by throwing, which the destructor does not.
  file.close();
  return contents;
}

}  // namespace rtl
