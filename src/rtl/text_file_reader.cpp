#include <algorithm>
#include <cerrno>
#include <string_view>

#include "rtl/exceptions.h"
#include "rtl/io_error.h"
#include "rtl/text_file.h"

namespace rtl {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kEndOfData = '\x1A';
// Editors on today's systems put it before a UTF-8 text; it marks the encoding and is no part of
// the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void require_open(const NativeFile& file) {
  if (!file.is_open())
    throw EInOutError(io_error_code(EBADF));
}

}  // namespace

// The file is read piece by piece, so whatever lies at the path (an enormous file, an endless
// one) costs no more memory than one piece and one line. The lock is held until Close, so no
// writer of ours changes the file halfway through.
TextFileReader::TextFileReader(const std::string& path, TextLimits limits, Links links)
    : file_(NativeFile::open_shared(path, links)), limits_(limits) {}

void TextFileReader::fill() {
  const bool at_start = bytes_read_ == 0;
  const std::uint64_t allowed = limits_.most_data - bytes_read_;
  position_ = 0;
  filled_ = file_.read_some(
      buffer_.data(), static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size(), allowed)));
  bytes_read_ += filled_;
  data_ended_ = filled_ == 0;
  // Reading on to learn whether more lies beyond could itself fail or never end.
  data_cut_ = data_ended_ && allowed == 0;
  if (at_start && std::string_view(buffer_.data(), filled_).starts_with(kByteOrderMark))
    position_ = kByteOrderMark.size();
}

std::optional<char> TextFileReader::peek() {
  while (position_ == filled_ && !data_ended_)
    fill();
  if (position_ == filled_)
    return std::nullopt;
  if (buffer_[position_] == kEndOfData) {
    text_after_end_mark_ = more_after_end_mark();
    data_ended_ = true;
    position_ = filled_;
    return std::nullopt;
  }
  return buffer_[position_];
}

bool TextFileReader::more_after_end_mark() {
  if (position_ + 1 < filled_)
    return true;
  // Data beyond the limit counts as more: it is unread all the same.
  if (bytes_read_ >= limits_.most_data)
    return true;
  char next = 0;
  const std::size_t count = file_.read_some(&next, 1);
  bytes_read_ += count;
  return count > 0;
}

bool TextFileReader::eof() {
  require_open(file_);
  return !peek();
}

std::string TextFileReader::read_line() {
  require_open(file_);
  std::string line;
  last_line_cut_ = false;
  while (const std::optional<char> c = peek()) {
    ++position_;
    if (*c == kLineFeed)
      break;
    if (*c == kCarriageReturn) {
      if (peek() == kLineFeed)
        ++position_;
      break;
    }
    if (line.size() < limits_.longest_line)
      line += *c;
    else
      last_line_cut_ = true;
  }
  return line;
}

void TextFileReader::Close() {
  file_.close();
}

}  // namespace rtl
