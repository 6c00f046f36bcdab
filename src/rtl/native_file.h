#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rtl {

// One open file of the operating system, with the lock the text files need taken on it. Failures
// throw EInOutError. Closing releases the lock; the destructor closes without reporting, for the
// paths that are already unwinding from an error.
class NativeFile {
 public:
  // An existing plain file opened for reading, shared with other readers but not with writers.
  static NativeFile open_shared(const std::string& path);
  // The plain file at `path` opened so that nobody else reads or writes it until we close it;
  // nullopt when nothing is there.
  static std::optional<NativeFile> open_exclusive_if_exists(const std::string& path);
  // A new, empty file of a fresh name in the folder of `target`, for writing.
  static NativeFile create_beside(const std::string& target);

  NativeFile(NativeFile&& other) noexcept;
  NativeFile& operator=(NativeFile&& other) noexcept;
  ~NativeFile();

  const std::string& path() const { return path_; }
  bool is_open() const;
  // No write permission for anyone: the file must not be replaced.
  bool is_read_only() const;
  void copy_permissions_from(const NativeFile& other);
  std::string read_all();
  void write_all(std::string_view data);
  // Waits until what was written is on the disk.
  void sync();
  void close();

 private:
  // Both systems' "no file" value (-1 for a descriptor, INVALID_HANDLE_VALUE for a handle).
  static constexpr std::intptr_t no_handle = -1;

  NativeFile(std::intptr_t handle, std::string path);
  // Closes without reporting; the one lifetime step that differs between the systems.
  static void close_quietly(std::intptr_t handle) noexcept;

  std::intptr_t handle_;
  std::string path_;
};

// Puts the file at `source` in place of `target` in one step: anyone opening `target` sees
// either the old file or the new one, never a mixture.
void replace_file(const std::string& source, const std::string& target);

// Clean-up after a failure that is already being reported, hence no report of its own.
void remove_file_quietly(const std::string& path) noexcept;

}  // namespace rtl
