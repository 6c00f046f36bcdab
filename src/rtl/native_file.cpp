/*
 * Owns one system handle. Moving passes it on and leaves kNoHandle behind, so only one object
 * closes each handle.
 */
#include "rtl/native_file.h"

#include <utility>

namespace rtl {

NativeFile::NativeFile(std::intptr_t handle, std::string path)
    : handle_(handle), path_(std::move(path)) {}

NativeFile::NativeFile(NativeFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)), path_(std::move(other.path_)) {}

NativeFile& NativeFile::operator=(NativeFile&& other) noexcept {
  // Without this guard, a self-move would close the handle and then keep it.
  if (this != &other) {
    if (handle_ != kNoHandle)
      close_quietly(handle_);
    handle_ = std::exchange(other.handle_, kNoHandle);
    path_ = std::move(other.path_);
  }
  return *this;
}

NativeFile::~NativeFile() {
  if (handle_ != kNoHandle)
    close_quietly(handle_);
}

bool NativeFile::is_open() const {
  return handle_ != kNoHandle;
}

}  // namespace rtl
