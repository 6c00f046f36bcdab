#include "app/unit1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(vcl::TComponent* owner) : vcl::TForm(owner) {
  set_message_handler(vcl::WM_LBUTTONDOWN,
                      [this](vcl::TMessage& message) { WMLButtonDown(message); });
  set_drag_end_handler([this](vcl::TComponent*) { save_dropped_place(); });
  vcl::Screen->watch_monitors([this] { keep_on_monitors(); });
  load_form_resource();
}

// The desktop may change its monitors after the clock has gone; no one is left to look then.
TForm1::~TForm1() {
  if (vcl::Screen != nullptr)
    vcl::Screen->watch_monitors({});
}
