#include <string>

#include "app/unit1.h"
#include "rtl/text_file.h"
#include "settings/config_file.h"
#include "settings/settings_table.h"

// The writer replaces the file whole, so a failure at any point leaves the old settings in place.
void TForm1::SaveConfig() {
  rtl::TextFileWriter file(config_file_path());
  file.write_line(kConfigHeader);
  for (const Setting& setting : kSettings)
    file.write_line(std::string(setting.key) + ' ' + setting_text(*this, setting));
  file.Close();
}
