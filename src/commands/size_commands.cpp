#include "app/unit1.h"

namespace {

// The top-left corner stays where it is; the clock grows or shrinks to the right and downwards.
void resize_clock(TForm1& form, vcl::TMenuItem& item, int size) {
  item.SetChecked(true);
  form.SetWidth(size);
  form.SetHeight(size);
  form.SaveConfig();
  form.MakeRgn();
  form.FormPaint(&form);
}

}  // namespace

void TForm1::Huge1Click(vcl::TComponent*) {
  resize_clock(*this, *Huge1, 250);
}
void TForm1::Large1Click(vcl::TComponent*) {
  resize_clock(*this, *Large1, 213);
}
void TForm1::Medium1Click(vcl::TComponent*) {
  resize_clock(*this, *Medium1, 174);
}
void TForm1::Small1Click(vcl::TComponent*) {
  resize_clock(*this, *Small1, 137);
}
void TForm1::Tiny1Click(vcl::TComponent*) {
  resize_clock(*this, *Tiny1, 100);
}
