/*
 * Runs the platform colour dialog, placed clear of the main form when there is one, and copies the
 * colour back only when the user accepted.
 */
#include "vcl/dialogs.h"

#include "vcl/application.h"
#include "vcl/platform/backend.h"

namespace vcl {

TColorDialog::TColorDialog(TComponent* owner) : TComponent(owner) {
  // Slots nobody has filled show white until accepted colours push in.
  custom_colors_.fill(clWhite);
}

bool TColorDialog::Execute() {
  platform::ColorDialogSetup setup;
  setup.initial = color_;
  setup.title = title_;
  if (const TForm* form = Application->MainForm())
    setup.keep_clear = {form->Left(), form->Top(), form->Left() + form->Width(),
                        form->Top() + form->Height()};
  const auto chosen = platform::run_color_dialog(Application->Handle(), setup, custom_colors_);
  if (!chosen)
    return false;
  color_ = *chosen;
  return true;
}

}  // namespace vcl
