#include "app/unit1.h"
#include "rtl/conversions.h"
#include "rtl/text_file.h"
#include "settings/config_file.h"
#include "settings/size_names.h"

// The writer replaces the file whole, so a failure at any point leaves the old settings in place.
void TForm1::SaveConfig() {
  rtl::TextFileWriter file(ConfigFilePath());
  file.WriteLine(kConfigHeader);
  file.WriteLine("OffX " + rtl::IntToStr(Left()));
  file.WriteLine("OffY " + rtl::IntToStr(Top()));
  file.WriteLine("TimeColor " + rtl::IntToStr(FTimeColor));
  file.WriteLine("ClockColor " + rtl::IntToStr(Color()));
  file.WriteLine(FShowTime ? "ShowTime 1" : "ShowTime 0");
  file.WriteLine(FShowSeconds ? "ShowSeconds 1" : "ShowSeconds 0");
  file.WriteLine("Size " + CheckedSizeName(*this));
  file.Close();
}
