#include <cerrno>
#include <utility>

#include "rtl/exceptions.h"
#include "rtl/io_error.h"
#include "rtl/os.h"
#include "rtl/text_file.h"

namespace rtl {

namespace {

void require_open(bool open) {
  if (!open)
    throw EInOutError(io_error_code(EBADF));
}

}  // namespace

// The new contents go to a file of their own and take the old one's place only once they are
// complete on the disk, so a full disk or a crash midway never leaves a half-written file.
TextFileWriter::TextFileWriter(const std::string& path, OldFile old_file)
    : TextFileWriter(path, Options{old_file, std::nullopt, Links::kFollowed}) {}

TextFileWriter::TextFileWriter(const std::string& path, const Options& options)
    : path_(options.links == Links::kFollowed ? final_target(path) : path),
      keep_old_file_(options.old_file == OldFile::kKept) {
  target_ = NativeFile::open_exclusive_if_exists(path_, options.links);
  // Another program may have saved over the file meanwhile, a second clock of the user keeping
  // it first: keeping what is there now would put that program's file over the one it kept.
  if (keep_old_file_ && options.kept_only_if &&
      (!target_ || target_->identity() != *options.kept_only_if)) {
    keep_old_file_ = false;
    old_file_changed_ = true;
  }
  // Replacing a file that is not ours to write would hand it over to us.
  if (target_ && !target_->may_write())
    throw EInOutError(io_error_code(EACCES));
  try {
    temporary_ = NativeFile::create_beside(path_);
  } catch (const EInOutError& error) {
    // A folder that takes no new file has no room for the old one either.
    if (!target_ || error.ErrorCode() != io_error_code(EACCES) || keep_old_file_)
      throw;
    // The folder takes no new file, but the file itself may be written: rewriting it in place
    // is the one way left to save.
    target_.reset();
    target_ = NativeFile::open_for_rewrite(path_);
    in_place_ = true;
    return;
  }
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
void TextFileWriter::write_line(std::string_view line) {
  require_open(open_);
  pending_.append(line);
  pending_.append("\r\n");
}

void TextFileWriter::Close() {
  require_open(open_);
  try {
    if (in_place_)
      rewrite_target();
    else
      replace_target();
  } catch (...) {
    discard();
    throw;
  }
  open_ = false;
  pending_.clear();
  remove_stale_temporaries(path_);
}

// The folder is not synced after the rename: the data is on the disk before the rename, so after
// a crash the name holds either the old file or the new one, each of them whole.
void TextFileWriter::replace_target() {
  temporary_->write_all(pending_);
  temporary_->sync();
  temporary_->close();
  const bool old_file_there = target_.has_value();
  if (!os::replaces_open_files())
    target_.reset();
  if (keep_old_file_ && old_file_there) {
    replace_file(path_, path_ + ".old");
    kept_old_file_ = path_ + ".old";
  }
  replace_file(temporary_->path(), path_);
  temporary_.reset();
  target_.reset();
}

// The old contents are overwritten before the file is cut to the new length, so a write that
// fails at its start leaves the old file as it was.
void TextFileWriter::rewrite_target() {
  target_->write_all(pending_);
  target_->set_size(pending_.size());
  target_->sync();
  target_->close();
  target_.reset();
}

void TextFileWriter::discard() noexcept {
  if (temporary_) {
    remove_file_quietly(temporary_->path());
    temporary_.reset();
  }
  target_.reset();
  open_ = false;
  pending_.clear();
}

}  // namespace rtl
