#pragma once

#include <array>

#include "vcl/component.h"
#include "vcl/types.h"

namespace vcl {

class TColorDialog : public TComponent {
 public:
  explicit TColorDialog(TComponent* owner);

  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }

  // Runs the dialog modally; true when the user accepted a colour, which Color() then holds.
  bool Execute();

 private:
  TColor color_ = clBlack;
  // Custom colours defined in accepted dialogs, offered again for the rest of the run.
  std::array<TColor, 16> custom_colors_;
};

}  // namespace vcl
