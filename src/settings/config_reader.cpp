#include <string>

#include "app/clock_sizes.h"
#include "app/unit1.h"
#include "rtl/conversions.h"
#include "rtl/files.h"
#include "rtl/text_file.h"
#include "settings/config_file.h"
#include "settings/words.h"

namespace {

// The word splitter serves lines of up to this many characters; longer ones are skipped like any
// line without two words. A file this program writes holds about 120 bytes; reading stops after
// a mebibyte, so an enormous or endless file at the path cannot stall the start.
constexpr rtl::TextLimits kSettingsLimits{.longest_line = 254, .most_data = 1 << 20};

// A number is converted before its range is tested, so a value that does not convert fails even
// where it would be out of range.
void apply_setting(TForm1& form, const std::string& key, const std::string& value) {
  if (key == "OffX") {
    const std::int32_t left = rtl::StrToInt(value);
    if (left >= 0 && left <= vcl::Screen->Width())
      form.SetLeft(left);
  } else if (key == "OffY") {
    const std::int32_t top = rtl::StrToInt(value);
    if (top >= 0 && top <= vcl::Screen->Height())
      form.SetTop(top);
  } else if (key == "TimeColor") {
    form.FTimeColor = rtl::StrToInt(value);
  } else if (key == "ClockColor") {
    form.SetColor(rtl::StrToInt(value));
  } else if (key == "ShowTime") {
    form.FShowTime = rtl::StrToInt(value) != 0;
    form.Showtime1->SetChecked(form.FShowTime);
  } else if (key == "ShowSeconds") {
    form.FShowSeconds = rtl::StrToInt(value) != 0;
    form.Showseconds1->SetChecked(form.FShowSeconds);
  } else if (key == "Size") {
    if (const ClockSize* size = find_clock_size(value))
      select_clock_size(form, *size);
  }
}

}  // namespace

void TForm1::LoadConfig() {
  const std::string path = config_file_path();
  if (!rtl::file_exists(path))
    return;
  rtl::TextFileReader file(path, kSettingsLimits);
  std::string line = file.read_line();
  if (line != kConfigHeader) {
    file.Close();
    return;
  }
  // An empty line ends the settings; a line of blanks does not.
  while (!file.eof() && !line.empty()) {
    line = file.read_line();
    if (file.last_line_cut() || WordCount(line) != 2)
      continue;
    apply_setting(*this, GetWord(line, 1), GetWord(line, 2));
  }
  file.Close();
}
