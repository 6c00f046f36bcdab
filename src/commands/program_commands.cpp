#include "app/unit1.h"
#include "vcl/window_services.h"

void TForm1::Help1Click(vcl::TComponent*) {
  vcl::Application->HelpCommand(vcl::HELP_FINDER, 0);
}

// Nothing is saved on the way out: a position reached by dragging since the last command that
// saved is lost.
void TForm1::Close1Click(vcl::TComponent*) {
  Close();
}
