/*
 * Builds the clock form as a designed form would load. In turn it sets the window's properties and
 * font, scales from a 96 pixels-per-inch design, binds the event handlers, and creates the
 * wall-clock-aligned timer, the popup menu and the colour dialog. make_item creates each menu item
 * owned by the form and appends it to its parent, so the menu order is the order of the calls.
 */
#include "app/clock_sizes.h"
#include "app/unit1.h"

using namespace vcl;

namespace {

TMenuItem* make_item(TForm1& form, TMenuItem& parent, const char* name, const char* caption) {
  TMenuItem* item = form.Create<TMenuItem>();
  item->SetName(name);
  item->SetCaption(caption);
  parent.Add(item);
  return item;
}

}  // namespace

// The form as it was designed: its stored properties, its components in declaration order and the
// handlers bound to their events.
void TForm1::load_form_resource() {
  SetName("Form1");
  SetBorderStyle(TFormBorderStyle::bsNone);
  SetFormStyle(TFormStyle::fsStayOnTop);
  SetColor(clBlue);
  SetCaption("Orvelle");
  SetLeft(206);
  SetTop(270);
  SetClientWidth(310);
  SetClientHeight(310);
  TFont font;
  font.Charset = RUSSIAN_CHARSET;
  font.Color = clWindowText;
  font.Height = -13;
  font.Name = "System";
  font.Bold = true;
  SetFont(font);
  // The stored pixel values set above belong to a design made at 96 pixels per inch.
  scale_from_design(96);
  OnCreate = [this](TComponent* sender) { FormCreate(sender); };
  OnMouseDown = [this](TComponent* sender, TMouseButton button, TShiftState shift, int x, int y) {
    FormMouseDown(sender, button, shift, x, y);
  };
  OnPaint = [this](TComponent* sender) { FormPaint(sender); };
  // When the monitor's scale changes, follow_screen_scale applies the checked size again at the
  // new scale and rebuilds the region and the face.
  OnAfterMonitorDpiChanged = [this](TComponent*, int, int) { follow_screen_scale(*this); };

  Timer2 = Create<TTimer>();
  Timer2->SetName("Timer2");
  // Ticks are aligned to the wall clock, so the second hand can move just after each second turns,
  // and the tick can skip ahead to the next whole minute.
  Timer2->set_wall_clock_aligned(true);
  Timer2->OnTimer = [this](TComponent* sender) { Timer2Timer(sender); };

  PopupMenu1 = Create<TPopupMenu>();
  PopupMenu1->SetName("PopupMenu1");
  TMenuItem& menu = PopupMenu1->Items();
  Size1 = make_item(*this, menu, "Size1", "Size");
  // The size items are added largest first, the reverse of the order in kClockSizes, so Huge sits
  // at the top of the menu.
  Huge1 = make_item(*this, *Size1, "Huge1", "Huge");
  Large1 = make_item(*this, *Size1, "Large1", "Large");
  Medium1 = make_item(*this, *Size1, "Medium1", "Medium");
  Small1 = make_item(*this, *Size1, "Small1", "Small");
  Tiny1 = make_item(*this, *Size1, "Tiny1", "Tiny");
  // All five size items share radio group 1, so checking one of them unchecks the others.
  for (const ClockSize& size : kClockSizes) {
    (this->*size.item)->SetRadioItem(true);
    (this->*size.item)->SetGroupIndex(1);
  }
  // Small is the checked size until something checks another.
  Small1->SetChecked(true);
  Color1 = make_item(*this, menu, "Color1", "Color");
  Clockcolor1 = make_item(*this, *Color1, "Clockcolor1", "Set clock color");
  Timecolor1 = make_item(*this, *Color1, "Timecolor1", "Set time color");
  N1 = make_item(*this, menu, "N1", "Style");
  Showtime1 = make_item(*this, *N1, "Showtime1", "Show time");
  Showseconds1 = make_item(*this, *N1, "Showseconds1", "Show seconds");
  Showseconds1->SetChecked(true);
  // Items captioned "-" are separators.
  N2 = make_item(*this, menu, "N2", "-");
  Help1 = make_item(*this, menu, "Help1", "Help");
  N3 = make_item(*this, menu, "N3", "-");
  Close1 = make_item(*this, menu, "Close1", "Close");

  Huge1->OnClick = [this](TComponent* sender) { Huge1Click(sender); };
  Large1->OnClick = [this](TComponent* sender) { Large1Click(sender); };
  Medium1->OnClick = [this](TComponent* sender) { Medium1Click(sender); };
  Small1->OnClick = [this](TComponent* sender) { Small1Click(sender); };
  Tiny1->OnClick = [this](TComponent* sender) { Tiny1Click(sender); };
  Clockcolor1->OnClick = [this](TComponent* sender) { Clockcolor1Click(sender); };
  Timecolor1->OnClick = [this](TComponent* sender) { Timecolor1Click(sender); };
  Showtime1->OnClick = [this](TComponent* sender) { Showtime1Click(sender); };
  Showseconds1->OnClick = [this](TComponent* sender) { Showseconds1Click(sender); };
  Help1->OnClick = [this](TComponent* sender) { Help1Click(sender); };
  Close1->OnClick = [this](TComponent* sender) { Close1Click(sender); };

  ColorDialog1 = Create<TColorDialog>();
  ColorDialog1->SetName("ColorDialog1");
}
