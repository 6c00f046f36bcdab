#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "rtl/native_file.h"

namespace rtl {

// Reads a text file with these line rules: CR ends a line; CR LF is one line end; a lone LF is an
// ordinary character of the line; Ctrl-Z (26) ends the data (nothing from it on is read); the last
// line needs no line end.
class TextFileReader {
 public:
  // Other processes may read the file meanwhile but not write it. Throws EInOutError.
  explicit TextFileReader(const std::string& path);
  // True when no data is left (end of file or at Ctrl-Z).
  bool Eof() const;
  // The next line without its line end ("" at the end of the data).
  std::string ReadLine();
  // Releases the lock and the file; throws EInOutError on failure.
  void Close();
  ~TextFileReader() = default;

 private:
  NativeFile file_;
  std::string data_;
  std::size_t position_ = 0;
};

// Writes a file whole and replaces the old one atomically: the lines go to a temporary file in the
// same folder, which is flushed to disk and renamed over the target. On any failure the target
// keeps its old contents and the temporary file is removed.
class TextFileWriter {
 public:
  // Throws EInOutError: 5 when the target is read-only, 32 while another process has it open.
  explicit TextFileWriter(std::string path);
  // The line then CR LF; throws EInOutError.
  void WriteLine(std::string_view line);
  // Flushes, syncs and replaces the target; throws EInOutError. The temporary file is gone
  // afterwards either way.
  void Close();
  // Without a successful Close the target stays as it was.
  ~TextFileWriter();

 private:
  void discard() noexcept;

  std::string path_;
  // Holds the old file locked until the new one has taken its place.
  std::optional<NativeFile> target_;
  std::optional<NativeFile> temporary_;
  std::string pending_;
};

}  // namespace rtl
