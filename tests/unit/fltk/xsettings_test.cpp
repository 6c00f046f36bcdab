/*
 * Checks that xsettings_dpi reads Xft/DPI in 1024ths from a settings list in either byte order,
 * and gives nothing for a missing or negative value, any cut list or an unknown type. SettingsList
 * writes entries in the order it is told, and it patches the entry count into the header only in
 * bytes().
 */
#include "vcl/fltk/xsettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using vcl::fltk::xsettings_dpi;

// Builds a settings list as a manager writes it, in either byte order.
class SettingsList {
 public:
  // The header is the byte-order byte, three zero bytes, a four-byte number and the four-byte
  // count, 12 bytes in all; count_at_ marks where the count goes.
  explicit SettingsList(bool most_significant_first) : msb_(most_significant_first) {
    bytes_ = {static_cast<std::uint8_t>(msb_ ? 1 : 0), 0, 0, 0};
    number(7, 4);
    count_at_ = bytes_.size();
    number(0, 4);
  }
  SettingsList& integer(const std::string& name, std::int32_t value) {
    head(0, name);
    number(static_cast<std::uint32_t>(value), 4);
    return *this;
  }
  SettingsList& text(const std::string& name, const std::string& value) {
    head(1, name);
    number(static_cast<std::uint32_t>(value.size()), 4);
    padded(value);
    return *this;
  }
  SettingsList& color(const std::string& name) {
    head(2, name);
    bytes_.insert(bytes_.end(), 8, 0xFF);
    return *this;
  }
  std::vector<std::uint8_t> bytes() const {
    std::vector<std::uint8_t> list = bytes_;
    for (std::size_t i = 0; i < 4; ++i)
      list[count_at_ + (msb_ ? 3 - i : i)] = static_cast<std::uint8_t>(count_ >> (8 * i));
    return list;
  }

 private:
  // Each entry starts with its type, a zero byte, a two-byte name length, the name padded to four
  // bytes and a four-byte number.
  void head(std::uint8_t type, const std::string& name) {
    ++count_;
    bytes_.push_back(type);
    bytes_.push_back(0);
    number(static_cast<std::uint32_t>(name.size()), 2);
    padded(name);
    number(3, 4);
  }
  void number(std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
      const int shift = 8 * (msb_ ? width - 1 - i : i);
      bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
    }
  }
  void padded(const std::string& text) {
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    // Pads to the next multiple of four: the 7-byte Xft/DPI gets one zero byte, an 8-byte name
    // none.
    bytes_.insert(bytes_.end(), (4 - text.size() % 4) % 4, 0);
  }

  bool msb_;
  std::vector<std::uint8_t> bytes_;
  std::size_t count_at_ = 0;
  std::uint32_t count_ = 0;
};

TEST(XSettings, DpiIsFoundBehindOtherSettingsInEitherByteOrder) {
  for (const bool msb : {false, true}) {
    const auto list = SettingsList(msb)
                          .text("Net/ThemeName", "Adwaita")
                          .color("Gtk/Color")
                          .integer("Xft/Antialias", 1)
                          .integer("Xft/DPI", 144 * 1024)
                          .bytes();
    EXPECT_EQ(xsettings_dpi(list), 144.0) << (msb ? "most significant first" : "least first");
  }
  // 122880 + 512 is 123392, which over 1024 is 120.5.
  EXPECT_EQ(xsettings_dpi(SettingsList(false).integer("Xft/DPI", 122880 + 512).bytes()), 120.5);
}

TEST(XSettings, MissingDefaultOrBrokenListsGiveNoDpi) {
  EXPECT_EQ(xsettings_dpi(SettingsList(false).integer("Xft/Hinting", 1).bytes()), std::nullopt);
  EXPECT_EQ(xsettings_dpi(SettingsList(false).integer("Xft/DPI", -1).bytes()), std::nullopt);
  EXPECT_EQ(xsettings_dpi({}), std::nullopt);
  const auto whole = SettingsList(true).text("Net/IconThemeName", "x").integer("Xft/DPI", 98304);
  std::vector<std::uint8_t> bytes = whole.bytes();
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    const std::vector<std::uint8_t> shortened(bytes.begin(), bytes.begin() + cut);
    EXPECT_EQ(xsettings_dpi(shortened), std::nullopt) << "cut at " << cut;
  }
  // Offset 12 is the type byte of the first entry, just past the header.
  bytes[12] = 9;  // a type no manager writes
  EXPECT_EQ(xsettings_dpi(bytes), std::nullopt);
}

}  // namespace
