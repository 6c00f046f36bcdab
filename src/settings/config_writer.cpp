#include "app/unit1.h"
#include "rtl/conversions.h"
#include "rtl/text_file.h"
#include "settings/config_file.h"
#include "settings/size_names.h"

// The writer replaces the file whole, so a failure at any point leaves the old settings in place.
void TForm1::SaveConfig() {
  rtl::TextFileWriter file(config_file_path());
  file.write_line(kConfigHeader);
  file.write_line("OffX " + rtl::IntToStr(Left()));
  file.write_line("OffY " + rtl::IntToStr(Top()));
  file.write_line("TimeColor " + rtl::IntToStr(FTimeColor));
  file.write_line("ClockColor " + rtl::IntToStr(Color()));
  file.write_line(FShowTime ? "ShowTime 1" : "ShowTime 0");
  file.write_line(FShowSeconds ? "ShowSeconds 1" : "ShowSeconds 0");
  file.write_line("Size " + checked_size_name(*this));
  file.Close();
}
