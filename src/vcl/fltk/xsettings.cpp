/*
 * Finds Xft/DPI in the binary XSETTINGS list. SettingsReader walks a byte span with a cursor, and
 * every read first checks what remains, so cut-short input ends in nullopt instead of reading past
 * the end. xsettings_dpi reads the header and then each setting in turn, stepping over each
 * setting that is not Xft/DPI by the size its type gives, and returns at the first Xft/DPI integer
 * it meets.
 */
#include "vcl/fltk/xsettings.h"

#include <string_view>

namespace vcl::fltk {
namespace {

enum SettingType : std::uint8_t { kInteger = 0, kString = 1, kColor = 2 };

// Reads the list in the byte order its first byte names, never past its end.
class SettingsReader {
 public:
  // A first byte of 1 means most significant byte first; an empty span gives false, and its first
  // read fails anyway.
  explicit SettingsReader(std::span<const std::uint8_t> bytes)
      : bytes_(bytes), most_significant_first_(!bytes.empty() && bytes[0] == 1) {}

  bool skip(std::size_t count) {
    // offset_ never passes size(), so this subtraction cannot wrap.
    if (bytes_.size() - offset_ < count)
      return false;
    offset_ += count;
    return true;
  }
  std::optional<std::uint32_t> number(std::size_t width) {
    if (bytes_.size() - offset_ < width)
      return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
      // For the bytes 01 02 read least significant first, i=0 takes index 1 (0x02) and i=1 takes
      // index 0, giving 0x0201.
      const std::size_t index = most_significant_first_ ? i : width - 1 - i;
      value = (value << 8) | bytes_[offset_ + index];
    }
    offset_ += width;
    return value;
  }
  std::optional<std::string_view> text(std::size_t length) {
    if (bytes_.size() - offset_ < length)
      return std::nullopt;
    const std::string_view value(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    offset_ += length;
    return value;
  }
  // Names and strings are padded to whole 4-byte units.
  bool skip_padding(std::size_t length) { return skip((4 - length % 4) % 4); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
  bool most_significant_first_;
};

}  // namespace

std::optional<double> xsettings_dpi(std::span<const std::uint8_t> settings) {
  SettingsReader reader(settings);
  // Skips the byte-order byte and its three unused bytes, then reads and discards the serial.
  if (!reader.skip(4) || !reader.number(4))
    return std::nullopt;
  const auto count = reader.number(4);
  if (!count)
    return std::nullopt;
  for (std::uint32_t setting = 0; setting < *count; ++setting) {
    const auto type = reader.number(1);
    // skip(1) passes the unused byte after the type; when it fails, number(2) is never called.
    const auto name_length = reader.skip(1) ? reader.number(2) : std::nullopt;
    if (!type || !name_length)
      return std::nullopt;
    const auto name = reader.text(*name_length);
    // The four bytes after the padded name are the setting's last-change serial, which is
    // discarded.
    if (!name || !reader.skip_padding(*name_length) || !reader.number(4))
      return std::nullopt;
    if (*type == kInteger) {
      const auto value = reader.number(4);
      if (!value)
        return std::nullopt;
      if (*name == "Xft/DPI") {
        // Units of 1/1024 pixel per inch; -1 asks for the default.
        const auto dpi = static_cast<std::int32_t>(*value);
        // Both -1 and 0 are rejected; 98304 gives 98304 / 1024 = 96.0.
        if (dpi <= 0)
          return std::nullopt;
        return dpi / 1024.0;
      }
    } else if (*type == kString) {
      const auto length = reader.number(4);
      if (!length || !reader.text(*length) || !reader.skip_padding(*length))
        return std::nullopt;
    } else if (*type == kColor) {
      if (!reader.skip(8))
        return std::nullopt;
    } else {
      // The size of an unknown type is not known, so the rest of the list cannot be walked.
      return std::nullopt;
    }
  }
  // Every setting was read and none was Xft/DPI.
  return std::nullopt;
}

}  // namespace vcl::fltk
