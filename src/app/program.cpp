#include "app/program.h"

#include "app/unit1.h"
#include "vcl/window_services.h"

using namespace vcl;

void orvelle_program() {
  Application->Initialize();
  // A tool window shows no taskbar button and no task-switcher entry.
  SetWindowLongA(Application->Handle(), GWL_EXSTYLE,
                 GetWindowLongA(Application->Handle(), GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
  Application->SetTitle("Orvelle");
  Application->SetHelpFile("Ov.hlp");
  Application->CreateForm(Form1);
  Application->Run();
}
