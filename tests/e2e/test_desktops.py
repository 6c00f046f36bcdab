"""The clock's short check under each desktop people use; ctest runs one class per desktop."""

import time
import unittest

from clock_test_case import BLUE, ClockTestCase
from desktop_check import desktop_test_class
from waiting import wait_until
from wayland_session import SwaySession
from weston_session import WestonSession
from window_managers import FLUXBOX, I3, ICEWM, KWIN_X11, MUTTER, XFWM4
from x_probe import PROBE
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


class WestonPicture(ClockTestCase):
    """Weston's X window manager ignores the shape and shows the window's whole picture, so the
    picture itself must hold only the clock: opaque clock colour inside the region, nothing
    outside it, after many ticks of a second hand that leaves its old places behind."""

    TICKING = 20

    @classmethod
    def make_session(cls):
        return WestonSession()

    def test_outside_the_clocks_region_its_picture_stays_transparent(self):
        _, window = self.start_clock()
        self.wait_for_shape(window, "Small")
        time.sleep(self.TICKING)
        wrong = wait_until(lambda: self.picture_problem(window) or None,
                           "a picture read between two ticks", timeout=10.0)
        self.assertEqual(wrong, "none", wrong)

    def picture_problem(self, window):
        """What is wrong with the picture, "none" if nothing, or "" when the region changed
        while it was read."""
        shape = self.probe.shape(window.id)
        rows = [row.split() for row in
                self.session.run([PROBE, "picture", hex(window.id)]).splitlines()]
        if self.probe.shape(window.id) != shape:
            return ""
        inside = set()
        for line in shape:
            left, top, right, bottom = (int(v) for v in line.split())
            inside.update((x, y) for y in range(top, bottom) for x in range(left, right))
        for y, row in enumerate(rows):
            for x, pixel in enumerate(row):
                if (x, y) in inside and pixel != "FF" + BLUE:
                    return f"{pixel} at {x},{y} inside the region"
                if (x, y) not in inside and not pixel.startswith("00"):
                    return f"{pixel} at {x},{y} outside the region"
        return "none"


if __name__ == "__main__":
    unittest.main()
