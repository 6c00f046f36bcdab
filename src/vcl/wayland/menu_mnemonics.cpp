#include "vcl/wayland/menu_mnemonics.h"

namespace vcl::wayland {

// A lone '&' at the end marks nothing and stays as it is.
std::string gtk_mnemonic_label(const std::string& caption) {
  std::string label;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    const char c = caption[i];
    if (c == '&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] == '&') {
        label += '&';
      } else {
        label += '_';
        label += caption[i] == '_' ? "__" : std::string(1, caption[i]);
      }
    } else if (c == '_') {
      label += "__";
    } else {
      label += c;
    }
  }
  return label;
}

}  // namespace vcl::wayland
