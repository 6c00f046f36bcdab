#pragma once

#include <array>
#include <string>

#include "vcl/component.h"
#include "vcl/types.h"

namespace vcl {

class TColorDialog : public TComponent {
 public:
  explicit TColorDialog(TComponent* owner);

  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }
  // The dialog's caption, so the user sees which colour is being set.
  const std::string& title() const { return title_; }
  void set_title(std::string title) { title_ = std::move(title); }

  // Runs the dialog modally; true when the user accepted a colour, which Color() then holds.
  bool Execute();

 private:
  TColor color_ = clBlack;
  std::string title_;
  // Custom colours defined in accepted dialogs, offered again for the rest of the run.
  std::array<TColor, 16> custom_colors_;
};

}  // namespace vcl
