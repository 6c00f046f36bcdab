#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "vcl/platform/backend.h"
#include "vcl/wayland/modal_loop.h"

namespace vcl::platform {
namespace {

GdkRGBA rgba_of(TColor color) {
  const TColor plain = ColorToRGB(color);
  return {(plain & 0xFF) / 255.0, ((plain >> 8) & 0xFF) / 255.0, ((plain >> 16) & 0xFF) / 255.0,
          1.0};
}

TColor color_of(const GdkRGBA& rgba) {
  const auto channel = [](double value) {
    return static_cast<TColor>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
  };
  return channel(rgba.red) | channel(rgba.green) << 8 | channel(rgba.blue) << 16;
}

// The newest choice comes first and one already there is not repeated; the oldest drops off.
void remember(std::array<TColor, 16>& custom_colors, TColor color) {
  if (std::find(custom_colors.begin(), custom_colors.end(), color) != custom_colors.end())
    return;
  std::copy_backward(custom_colors.begin(), custom_colors.end() - 1, custom_colors.end());
  custom_colors.front() = color;
}

}  // namespace

// GTK's chooser with its own palette, and the colours the user made here before in its row of
// custom colours. An ordinary window: the compositor places it, as a layer surface cannot own one.
std::optional<TColor> run_color_dialog(HWND, const ColorDialogSetup& setup,
                                       std::array<TColor, 16>& custom_colors) {
  const std::unique_ptr<GtkWidget, void (*)(GtkWidget*)> owned(
      gtk_color_chooser_dialog_new(setup.title.c_str(), nullptr), gtk_widget_destroy);
  GtkWidget* dialog = owned.get();
  GtkColorChooser* chooser = GTK_COLOR_CHOOSER(dialog);
  gtk_color_chooser_set_use_alpha(chooser, FALSE);
  const GdkRGBA initial = rgba_of(setup.initial);
  gtk_color_chooser_set_rgba(chooser, &initial);
  std::optional<TColor> chosen;
  if (wayland::run_dialog(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK) {
    GdkRGBA rgba{};
    gtk_color_chooser_get_rgba(chooser, &rgba);
    chosen = color_of(rgba);
    remember(custom_colors, *chosen);
  }
  return chosen;
}

}  // namespace vcl::platform
