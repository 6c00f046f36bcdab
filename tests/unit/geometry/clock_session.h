#pragma once

#include <functional>

#include "app/program.h"
#include "app/unit1.h"
#include "support/temp_folder.h"
#include "vcl/sim/desktop.h"

// Starts the clock on a fresh simulated desktop, from an empty folder of its own, and runs `body`
// while its message loop runs.
inline void run_clock(vcl::sim::Desktop& desktop, const std::function<void(TForm1&)>& body) {
  orvelle_test::TempFolder folder;
  desktop.set_executable_path(folder.file("orvelle"));
  desktop.set_session([&] { body(*Form1); });
  vcl::RunProgram(OrvelleProgram);
}
