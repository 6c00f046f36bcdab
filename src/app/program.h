#pragma once

// The program's body: prepares the application object, creates the clock window and runs the
// message loop until the window is closed.
void orvelle_program();
