#include "app/unit1.h"

// A new colour repaints the face through the form's own paint path; the shape stays.
void TForm1::Clockcolor1Click(vcl::TComponent*) {
  ColorDialog1->set_title("Clock color");
  ColorDialog1->SetColor(Color());
  if (!ColorDialog1->Execute())
    return;
  SetColor(ColorDialog1->Color());
  SaveConfig();
}

void TForm1::Timecolor1Click(vcl::TComponent*) {
  ColorDialog1->set_title("Time color");
  ColorDialog1->SetColor(FTimeColor);
  if (ColorDialog1->Execute()) {
    FTimeColor = ColorDialog1->Color();
    SaveConfig();
  }
  PaintTime();
}
