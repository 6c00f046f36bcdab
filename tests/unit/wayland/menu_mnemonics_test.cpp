/*
 * Checks how gtk_mnemonic_label turns menu captions into GTK labels: an ampersand marks the
 * accelerator and becomes an underscore, a doubled ampersand becomes a literal one, each literal
 * underscore is doubled, and a lone trailing ampersand stays as it is.
 */
#include "vcl/wayland/menu_mnemonics.h"

#include <gtest/gtest.h>

namespace {

TEST(GtkMnemonicLabel, MarksTheAcceleratorAsGtkDoesAndKeepsPlainSigns) {
  struct Case {
    const char* caption;
    const char* label;
  };
  for (const Case& c : {Case{"&Size", "_Size"}, Case{"Set clock &color", "Set clock _color"},
                        Case{"Plain", "Plain"}, Case{"Salt && pepper", "Salt & pepper"},
                        Case{"snake_case", "snake__case"}, Case{"&_x", "___x"},
                        Case{"end &", "end &"}, Case{"", ""}}) {
    EXPECT_EQ(vcl::wayland::gtk_mnemonic_label(c.caption), c.label) << c.caption;
  }
}

}  // namespace
