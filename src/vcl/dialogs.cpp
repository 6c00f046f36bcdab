#include "vcl/dialogs.h"

#include "vcl/application.h"
#include "vcl/platform.h"

namespace vcl {

TColorDialog::TColorDialog(TComponent* owner) : TComponent(owner) {
  custom_colors_.fill(clWhite);
}

bool TColorDialog::Execute() {
  const auto chosen = platform::run_color_dialog(Application->Handle(), color_, custom_colors_);
  if (!chosen)
    return false;
  color_ = *chosen;
  return true;
}

}  // namespace vcl
