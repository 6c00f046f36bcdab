#include "app/unit1.h"

namespace {

// The check mark leads and the field follows it.
void toggle_style(TForm1& form, vcl::TMenuItem& item, bool& field) {
  item.SetChecked(!item.Checked());
  field = item.Checked();
  form.SaveConfig();
  form.MakeRgn();
  form.PaintTime();
}

}  // namespace

void TForm1::Showtime1Click(vcl::TComponent*) {
  toggle_style(*this, *Showtime1, FShowTime);
}
void TForm1::Showseconds1Click(vcl::TComponent*) {
  // Ticks come every second again at once; the tick itself lets them fall away while the second
  // hand stays hidden.
  Timer2->resume();
  toggle_style(*this, *Showseconds1, FShowSeconds);
}
