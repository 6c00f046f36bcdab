#include "app/unit1.h"

using namespace vcl;

// A press anywhere on the clock counts as a press on a caption, so the system's move loop drags
// the borderless window.
void TForm1::WMLButtonDown(TMessage& Message) {
  press_place_ = {Left(), Top()};
  Perform(WM_NCLBUTTONDOWN, HTCAPTION, Message.LParam);
}

void TForm1::FormMouseDown(TComponent*, TMouseButton Button, TShiftState, int X, int Y) {
  if (Button == TMouseButton::mbRight)
    PopupMenu1->Popup(Left() + X, Top() + Y);
}
