/*
 * Each size command looks up its named clock size, applies it to the form, saves the
 * configuration, rebuilds the window's shape and repaints, in that order.
 */
#include "app/clock_sizes.h"
#include "app/unit1.h"

namespace {

// A misspelt name fails the build instead of the command.
consteval const ClockSize& size_named(std::string_view name) {
  return *find_clock_size(name);
}

void resize_clock(TForm1& form, const ClockSize& size) {
  change_clock_size(form, size);
  form.SaveConfig();
  // MakeRgn sizes every outline from Width(), so it runs after the size has changed.
  form.MakeRgn();
  form.FormPaint(&form);
}

}  // namespace

void TForm1::Huge1Click(vcl::TComponent*) {
  resize_clock(*this, size_named("Huge"));
}
void TForm1::Large1Click(vcl::TComponent*) {
  resize_clock(*this, size_named("Large"));
}
void TForm1::Medium1Click(vcl::TComponent*) {
  resize_clock(*this, size_named("Medium"));
}
void TForm1::Small1Click(vcl::TComponent*) {
  resize_clock(*this, size_named("Small"));
}
void TForm1::Tiny1Click(vcl::TComponent*) {
  resize_clock(*this, size_named("Tiny"));
}
