#include <cerrno>

#include "rtl/exceptions.h"
#include "rtl/io_error.h"
#include "rtl/text_file.h"

namespace rtl {

namespace {

constexpr char carriage_return = '\r';
constexpr char line_feed = '\n';
constexpr char end_of_data = '\x1A';

void require_open(const NativeFile& file) {
  if (!file.is_open())
    throw EInOutError(io_error_code(EBADF));
}

}  // namespace

// The whole file is read at once: it is small, and reading it under the lock in one go means no
// writer can change it halfway through.
TextFileReader::TextFileReader(const std::string& path)
    : file_(NativeFile::open_shared(path)), data_(file_.read_all()) {
  if (auto end = data_.find(end_of_data); end != std::string::npos)
    data_.resize(end);
}

bool TextFileReader::Eof() const {
  require_open(file_);
  return position_ >= data_.size();
}

std::string TextFileReader::ReadLine() {
  require_open(file_);
  std::size_t end = data_.find(carriage_return, position_);
  if (end == std::string::npos) {
    std::string line = data_.substr(position_);
    position_ = data_.size();
    return line;
  }
  std::string line = data_.substr(position_, end - position_);
  position_ = end + 1;
  if (position_ < data_.size() && data_[position_] == line_feed)
    ++position_;
  return line;
}

void TextFileReader::Close() {
  file_.close();
}

}  // namespace rtl
