"""The clock's short check under each desktop people use; ctest runs one class per desktop."""

import unittest

from desktop_check import desktop_test_class
from window_managers import FLUXBOX, I3, ICEWM, KWIN_X11, MUTTER, XFWM4
from wayland_session import SwaySession
from x_session import XSession

KWinX11 = desktop_test_class("KWinX11", lambda: XSession(KWIN_X11))
Mutter = desktop_test_class("Mutter", lambda: XSession(MUTTER))
Xfwm4 = desktop_test_class("Xfwm4", lambda: XSession(XFWM4))
I3Tiling = desktop_test_class("I3Tiling", lambda: XSession(I3), limits={
    "above a focused floating window": "it stacks the focused floating window over every other "
                                       "floating one, whatever _NET_WM_STATE_ABOVE asks"})
Fluxbox = desktop_test_class("Fluxbox", lambda: XSession(FLUXBOX))
IceWM = desktop_test_class("IceWM", lambda: XSession(ICEWM))
Sway = desktop_test_class("Sway", SwaySession, limits={
    "placement": "it places a floating X window itself, centred when it maps and again on every "
                 "size change, and ignores the place the window asks for",
    "window manager restart": "XWayland's window manager is the compositor itself, whose end "
                              "ends XWayland and every X client with it",
    "above a focused floating window": "it stacks the focused floating window over every other "
                                       "floating one, whatever _NET_WM_STATE_ABOVE asks"})

if __name__ == "__main__":
    unittest.main()
