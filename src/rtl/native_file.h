#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rtl/file_identity.h"

namespace rtl {

// Whether opening a file goes through a link at the last name of its path. Where someone else
// may have put the link, following it could hand them a file of ours.
enum class Links { kFollowed, kRefused };

// One open file of the operating system, with the lock the text files need taken on it. Failures
// throw EInOutError. Closing releases the lock; the destructor closes without reporting, for the
// paths that are already unwinding from an error.
class NativeFile {
 public:
  // An existing plain file opened for reading, shared with other readers but not with writers.
  // A refused link fails as an invalid file name.
  static NativeFile open_shared(const std::string& path, Links links = Links::kFollowed);
  // The plain file at `path` opened so that nobody else writes it until we close it (on Linux
  // our own readers are kept out as well); programs that have it open for reading may keep it.
  // Nullopt when nothing is there.
  static std::optional<NativeFile> open_exclusive_if_exists(const std::string& path,
                                                            Links links = Links::kFollowed);
  // The plain file at `path` opened for writing over its contents, locked as
  // open_exclusive_if_exists locks it.
  static NativeFile open_for_rewrite(const std::string& path);
  // A new, empty file of a fresh name in the folder of `target`, for writing.
  static NativeFile create_beside(const std::string& target);

  NativeFile(NativeFile&& other) noexcept;
  NativeFile& operator=(NativeFile&& other) noexcept;
  ~NativeFile();

  const std::string& path() const { return path_; }
  bool is_open() const;
  // Whether this user may change the file. Root may write any file, so a file without any write
  // permission is read-only for everyone; otherwise the rights of the effective user decide.
  bool may_write() const;
  void copy_permissions_from(const NativeFile& other);
  FileIdentity identity() const;
  // Up to `size` bytes into `buffer`; 0 only at the end of the file.
  std::size_t read_some(char* buffer, std::size_t size);
  void write_all(std::string_view data);
  // Ends the file after its first `size` bytes.
  void set_size(std::uint64_t size);
  // Waits until what was written is on the disk.
  void sync();
  void close();

 private:
  // Both systems' "no file" value (-1 for a descriptor, INVALID_HANDLE_VALUE for a handle).
  static constexpr std::intptr_t kNoHandle = -1;

  NativeFile(std::intptr_t handle, std::string path);
  // Closes without reporting; the one lifetime step that differs between the systems.
  static void close_quietly(std::intptr_t handle) noexcept;

  std::intptr_t handle_;
  std::string path_;
};

// Whether `path` holds a plain file that this user may change, by the rule of
// NativeFile::may_write.
bool may_write_file(const std::string& path);

// The file that writing to `path` changes: `path` itself, or the end of its chain of links. A
// dangling link names the file that writing would create.
std::string final_target(const std::string& path);

// Puts the file at `source` in place of `target` in one step: anyone opening `target` sees
// either the old file or the new one, never a mixture.
void replace_file(const std::string& source, const std::string& target);

// Clean-up after a failure that is already being reported, hence no report of its own.
void remove_file_quietly(const std::string& path) noexcept;

// Removes the temporary files of saves of `target` that this user left behind more than a minute
// ago, as a save killed before its replacement does. A younger one may belong to a save still
// under way. Housekeeping: what cannot be removed stays, unreported.
void remove_stale_temporaries(const std::string& target) noexcept;

}  // namespace rtl
