#include <cerrno>
#include <utility>

#include "rtl/exceptions.h"
#include "rtl/io_error.h"
#include "rtl/text_file.h"

namespace rtl {

namespace {

void require_open(const std::optional<NativeFile>& file) {
  if (!file)
    throw EInOutError(io_error_code(EBADF));
}

}  // namespace

// The new contents go to a file of their own and take the old one's place only once they are
// complete on the disk, so a full disk or a crash midway never leaves a half-written file.
TextFileWriter::TextFileWriter(std::string path) : path_(std::move(path)) {
  target_ = NativeFile::open_exclusive_if_exists(path_);
  // Root may write any file, so a file without any write permission is what read-only means.
  if (target_ && target_->is_read_only())
    throw EInOutError(io_error_code(EACCES));
  temporary_ = NativeFile::create_beside(path_);
  try {
    if (target_)
      temporary_->copy_permissions_from(*target_);
  } catch (...) {
    discard();
    throw;
  }
}

TextFileWriter::~TextFileWriter() {
  discard();
}

// The lines wait in memory until Close, which writes them in one go: the file is small.
void TextFileWriter::WriteLine(std::string_view line) {
  require_open(temporary_);
  pending_.append(line);
  pending_.append("\r\n");
}

// The folder is not synced after the rename: the data is on the disk before the rename, so after
// a crash the name holds either the old file or the new one, each of them whole.
void TextFileWriter::Close() {
  require_open(temporary_);
  try {
    temporary_->write_all(pending_);
    temporary_->sync();
    temporary_->close();
#ifdef _WIN32
    // Windows cannot put a file in the place of one that is held open.
    target_.reset();
#endif
    replace_file(temporary_->path(), path_);
  } catch (...) {
    discard();
    throw;
  }
  temporary_.reset();
  target_.reset();
  pending_.clear();
}

void TextFileWriter::discard() noexcept {
  if (temporary_) {
    remove_file_quietly(temporary_->path());
    temporary_.reset();
  }
  target_.reset();
  pending_.clear();
}

}  // namespace rtl
