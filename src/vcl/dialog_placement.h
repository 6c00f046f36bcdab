#pragma once

#include "vcl/types.h"

namespace vcl {

// Where a dialog of the given size opens so that it stands beside `keep_clear` (the clock) rather
// than over it: at its left, else at its right, else below, else above, whichever first has room
// on the screen, level with it and kept on the screen. Where no side has room it covers as
// little as the screen allows. With nothing to keep clear (an empty rectangle: no clock yet) the
// dialog is centred on the screen. Gives the dialog's rectangle.
TRect place_beside(const TRect& keep_clear, int width, int height, int screen_width,
                   int screen_height);

}  // namespace vcl
