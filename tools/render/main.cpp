// orvelle-render: the clock as it stands right after start-up on the simulated desktop, for a
// given time, size and settings folder, printed as region rectangles or state, or drawn as PNG.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/program.h"
#include "app/unit1.h"
#include "options.h"
#include "png_writer.h"
#include "rtl/time_of_day.h"
#include "settings/size_names.h"
#include "vcl/sim/desktop.h"

namespace {

// Without --dir the clock starts from an empty folder of its own, so no settings are read.
class EmptyFolder {
 public:
  // `mkdtemp` replaces the six X's in place and creates the folder. A null result means no folder
  // exists, so the constructor throws rather than leaving an empty path.
  EmptyFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvelle-render-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  // The folder is removed with everything in it, including any settings the clock saved during the
  // run.
  ~EmptyFolder() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The menu commands' effects without their saving.
void apply_overrides(TForm1& form, const RenderOptions& options) {
  // Only the options given on the command line are applied; the rest keep what start-up loaded.
  if (options.size)
    select_clock_size(form, *options.size);
  if (options.seconds) {
    form.Showseconds1->SetChecked(*options.seconds);
    form.FShowSeconds = *options.seconds;
  }
  if (options.time_box) {
    form.Showtime1->SetChecked(*options.time_box);
    form.FShowTime = *options.time_box;
  }
  // The region is rebuilt and the form repainted only when at least one setting changed, so an
  // unchanged clock keeps its start-up shape and pixels.
  if (options.size || options.seconds || options.time_box) {
    form.MakeRgn();
    form.FormPaint(&form);
  }
}

void print_rects(const region::Region& shape) {
  for (const auto& rect : shape.rects()) {
    std::cout << rect.left << ' ' << rect.top << ' ' << rect.right << ' ' << rect.bottom << '\n';
  }
}

void print_state(TForm1& form, const vcl::sim::Desktop& desktop) {
  std::cout << "Left " << form.Left() << "\nTop " << form.Top() << "\nWidth " << form.Width()
            << "\nHeight " << form.Height() << "\nClockColor " << form.Color() << "\nTimeColor "
            << form.FTimeColor << "\nShowTime " << form.FShowTime << "\nShowSeconds "
            << form.FShowSeconds << "\nSize " << checked_size_name(form) << '\n';
  for (const auto& box : desktop.message_boxes())
    std::cout << "message: " << box.text << '\n';
}

void draw_png(const std::string& path, const vcl::sim::Window& window,
              const region::Region& shape) {
  // Every byte starts at zero, so every pixel outside the shape stays fully transparent.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(window.width) * window.height * 4, 0);
  for (const auto& rect : shape.rects()) {
    // Each rectangle is clipped to the window, so a rect reaching past an edge never indexes
    // outside `pixels` or `rgba`.
    for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, window.height); ++y) {
      for (int x = std::max(rect.left, 0); x < std::min(rect.right, window.width); ++x) {
        // The lowest byte of the window's colour becomes red, the next green and the third blue.
        // Alpha is always opaque inside the shape.
        const auto colour = static_cast<std::uint32_t>(window.pixels[y * window.width + x]);
        std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * window.width + x) * 4];
        pixel[0] = colour & 0xFF;
        pixel[1] = (colour >> 8) & 0xFF;
        pixel[2] = (colour >> 16) & 0xFF;
        pixel[3] = 0xFF;
      }
    }
  }
  write_png(path, window.width, window.height, rgba);
}

}  // namespace

int main(int argc, char** argv) {
  RenderOptions options;
  try {
    // The real time of day is passed in alongside the arguments.
    options = parse_render_options({argv + 1, argv + argc}, rtl::time_of_day_ms());
    if (options.dir && !std::filesystem::is_directory(*options.dir)) {
      throw UsageError("--dir: no folder '" + *options.dir + "'");
    }
  } catch (const UsageError& error) {
    std::cerr << "orvelle-render: " << error.what() << '\n' << kRenderUsage;
    // Usage errors, including a `--dir` that is not a folder, exit with 2. Failures while running
    // exit with 1.
    return 2;
  }

  try {
    // The temporary folder exists only without `--dir`. It lives until the end of the try block,
    // so it is removed after `run_program` returns or throws.
    std::optional<EmptyFolder> empty_folder;
    if (!options.dir)
      empty_folder.emplace();
    const std::string folder = options.dir ? *options.dir : empty_folder->path();

    vcl::sim::Desktop desktop;
    desktop.set_time_of_day(options.time_of_day_ms);
    desktop.set_screen_size(options.screen_width, options.screen_height);
    desktop.set_pixels_per_inch(options.pixels_per_inch);
    // The executable's path sits in the chosen folder, so the clock looks for its settings file
    // there.
    desktop.set_executable_path((std::filesystem::path(folder) / "orvelle").string());
    desktop.set_session([&] {
      apply_overrides(*Form1, options);
      // Paints are delivered before the window is read, so the PNG shows drawn pixels and not an
      // unpainted buffer.
      desktop.deliver_paints();
      const vcl::sim::Window& window = desktop.window_of(*Form1);
      switch (options.output) {
        case RenderOptions::Output::kRects:
          print_rects(desktop.shape(window));
          break;
        case RenderOptions::Output::kState:
          print_state(*Form1, desktop);
          break;
        case RenderOptions::Output::kPng:
          draw_png(options.png_path, window, desktop.shape(window));
          break;
      }
    });
    // The session above runs inside this call, once the program's start-up has made `Form1`.
    vcl::run_program(orvelle_program);
  } catch (const std::exception& error) {
    std::cerr << "orvelle-render: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
