#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rtl/native_file.h"

namespace rtl {

// How much of a text file a reader takes in: whatever the file holds, the reader keeps at most
// one line of `longest_line` characters and reads at most `most_data` bytes.
struct TextLimits {
  std::size_t longest_line = SIZE_MAX;
  std::uint64_t most_data = UINT64_MAX;
};

// Reads a text file with these line rules, which take the files of every system's editors: CR
// ends a line, and so does LF; CR LF is one line end; Ctrl-Z (26) ends the data (nothing from it
// on is read); the last line needs no line end. A UTF-8 byte-order mark at the start of the file
// is passed over. What lies beyond the limit of data is treated as absent, as though the file
// ended there.
class TextFileReader {
 public:
  // Other processes may read the file meanwhile but not write it. Throws EInOutError.
  explicit TextFileReader(const std::string& path, TextLimits limits = {},
                          Links links = Links::kFollowed);
  // True when no data is left (end of file, at Ctrl-Z or at the limit of data).
  bool eof();
  // The next line without its line end ("" at the end of the data). A line longer than the
  // limit comes back cut to it; last_line_cut says so.
  std::string read_line();
  bool last_line_cut() const { return last_line_cut_; }
  // Whether the data ended at the limit of data, not at the end of the file or at Ctrl-Z (a file
  // of exactly that length counts as cut).
  bool data_cut() const { return data_cut_; }
  // Whether the data ended at a Ctrl-Z with more of the file after it, which the reading never
  // takes (a Ctrl-Z as the file's last byte, as old editors end a file, hides nothing).
  bool text_after_end_mark() const { return text_after_end_mark_; }
  // Releases the lock and the file; throws EInOutError on failure.
  void Close();
  ~TextFileReader() = default;

 private:
  // The next byte of the data without taking it; nullopt at its end.
  std::optional<char> peek();
  // The next piece of the file into the buffer.
  void fill();
  // At a Ctrl-Z: whether any byte follows it, within the limit of data.
  bool more_after_end_mark();

  NativeFile file_;
  TextLimits limits_;
  std::uint64_t bytes_read_ = 0;
  bool data_ended_ = false;
  bool last_line_cut_ = false;
  bool data_cut_ = false;
  bool text_after_end_mark_ = false;
  std::array<char, 16384> buffer_{};
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
};

// Writes a file whole and replaces the old one atomically: the lines go to a temporary file in the
// same folder as the file, which is flushed to disk and renamed over it. On any failure the file
// keeps its old contents and the temporary file is removed. A path that is a link writes the
// link's target and leaves the link. Where the folder takes no new file but the file itself may
// be written, the file is rewritten in place instead; only there can a failure midway leave the
// file holding part of the new contents.
class TextFileWriter {
 public:
  // What becomes of the file that the new one replaces.
  enum class OldFile {
    kReplaced,
    // Kept beside the new one as "<file>.old", in place of an older one. Where that cannot be
    // (the folder takes no new file), the save fails and the file stays as it was. Should the new
    // file then fail to take the name, the old one is still there under its new name.
    kKept,
  };

  struct Options {
    OldFile old_file = OldFile::kReplaced;
    // With kKept: the file the old one must still be for it to be kept. One put in its place
    // since, or changed since, is replaced like any other (old_file_changed says so), and an
    // older "<file>.old" stays as it is.
    std::optional<FileIdentity> kept_only_if;
    // Refused: a link at the path fails the save (an invalid file name) rather than writing
    // through it.
    Links links = Links::kFollowed;
  };

  // Throws EInOutError: 5 when this user may not write the file, 32 while another process has it
  // open.
  explicit TextFileWriter(const std::string& path, OldFile old_file = OldFile::kReplaced);
  TextFileWriter(const std::string& path, const Options& options);
  // The line then CR LF; throws EInOutError.
  void write_line(std::string_view line);
  // Flushes, syncs and replaces the file; throws EInOutError. The temporary file is gone
  // afterwards either way.
  void Close();
  // Without a successful Close the file stays as it was.
  ~TextFileWriter();
  // Where a successful Close kept the old file; empty where it kept none, as where there was none.
  const std::string& kept_old_file() const { return kept_old_file_; }
  // Whether the old file was to be kept but was no longer the one it had to be.
  bool old_file_changed() const { return old_file_changed_; }

 private:
  void replace_target();
  void rewrite_target();
  void discard() noexcept;

  // The link's target where the path is a link.
  std::string path_;
  // Holds the old file locked until the new one has taken its place; opened for writing when the
  // file is rewritten in place.
  std::optional<NativeFile> target_;
  std::optional<NativeFile> temporary_;
  bool in_place_ = false;
  bool keep_old_file_ = false;
  bool old_file_changed_ = false;
  std::string kept_old_file_;
  bool open_ = true;
  std::string pending_;
};

}  // namespace rtl
