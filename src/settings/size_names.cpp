#include "settings/size_names.h"

#include "app/unit1.h"

std::string CheckedSizeName(const TForm1& form) {
  std::string name;
  if (form.Tiny1->Checked())
    name = "Tiny";
  if (form.Small1->Checked())
    name = "Small";
  if (form.Medium1->Checked())
    name = "Medium";
  if (form.Large1->Checked())
    name = "Large";
  if (form.Huge1->Checked())
    name = "Huge";
  return name;
}
