"""The clock's short check under each desktop people use; ctest runs one class per desktop."""

import os
import re
import shutil
import subprocess
import time
import unittest

from clock_program import PROGRAM, config_text, exit_code
from clock_test_case import BLUE, ClockTestCase
from desktop_check import SAVED_PLACE, desktop_test_class
from mutter_wayland_session import MutterWaylandSession, NestedMutterSession
from waiting import wait_until
from wayland_session import SwaySession
from weston_session import WestonSession
from window_managers import FLUXBOX, I3, ICEWM, KWIN_X11, MUTTER, XFWM4
from x_probe import PROBE, OurWindow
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

# The program `orvelle` hands over to where the compositor offers layer-shell.
NATIVE_PROGRAM = os.path.join(os.path.dirname(PROGRAM), "orvelle-wayland")


class MutterWayland(desktop_test_class("MutterWayland", NestedMutterSession, limits={
        "window manager restart": "XWayland's window manager is mutter itself, whose end ends "
                                  "XWayland and every X client with it"})):
    """GNOME on Wayland: the clock through XWayland, where `orvelle` starts it with the native
    program beside it and the compositor's Wayland display in its environment."""

    def setUp(self):
        super().setUp()
        if os.path.exists(NATIVE_PROGRAM):
            shutil.copy2(NATIVE_PROGRAM, self.install.folder)

    @unittest.skipUnless(os.path.exists(NATIVE_PROGRAM), "built without the native program")
    def test_orvelle_keeps_to_x11_for_mutter_offers_no_layer_shell(self):
        process, _ = self.start_clock()
        self.assertEqual(os.readlink(f"/proc/{process.pid}/exe"), self.install.program)
        forced = subprocess.run([self.install.program], stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, timeout=60,
                                env=dict(self.session.env, ORVELLE_BACKEND="wayland"))
        self.assertEqual(forced.returncode, 1)
        self.assertIn("offers no layer-shell (zwlr_layer_shell_v1)", forced.stderr)


# The most opaque the shadow of weston's frames is, well short of the clock's opaque pixels.
WESTON_SHADOW_ALPHA = 0xC0


class WestonPicture(ClockTestCase):
    """Weston's X window manager ignores the shape and shows the window's whole picture, so the
    picture itself must hold only the clock: opaque clock colour inside the region, nothing but
    weston's shadow outside it, after many ticks of a second hand that leaves its old places
    behind. The picture is the one weston reads: its frame's, the clock's part of it."""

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

    @staticmethod
    def shadow(pixel):
        """Nothing, or the faint black of the shadow weston's frame casts under the window."""
        return pixel.endswith("000000") and int(pixel[:2], 16) <= WESTON_SHADOW_ALPHA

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
                if (x, y) not in inside and not self.shadow(pixel):
                    return f"{pixel} at {x},{y} outside the region"
        return "none"


class GnomeWayland(ClockTestCase):
    """GNOME on Wayland: the menu with the keys of a keyboard the compositor has, which reach
    XWayland only for a window the compositor focuses, while the clock takes no focus."""

    @classmethod
    def make_session(cls):
        return MutterWaylandSession()

    def setUp(self):
        super().setUp()
        self.keyboard = self.session.keyboard()
        self.addCleanup(self.keyboard.close)

    def test_the_menu_works_with_the_keyboard_and_the_focus_goes_back_where_it_was(self):
        process, window = self.start_clock(config_text(*SAVED_PLACE))
        self.wait_for_shape(window, "Small")
        # With an X window focused, keys reach XWayland anyway; with none, only if the clock
        # has the compositor give them to X.
        other = OurWindow(self.session, "Other", (0, 300, 300, 300))
        self.addCleanup(other.close)
        wait_until(lambda: self.probe.windows_named("Other", viewable=True), "the other window")
        self.session.activate(other.id)
        wait_until(lambda: self.focus() == other.id, "the focus on the other window")
        self.close_menu_by_keys(window, ["Down", "Up", "Escape"])
        other.close()
        wait_until(lambda: not self.probe.windows_named("Other"), "the other window to go")
        self.close_menu_by_keys(window, ["Escape"])
        self.close_menu_by_keys(window, ["Down", "Escape"])
        before = self.focus()
        self.open_menu(*self.twelve_o_clock_point(window))
        self.wait_for_the_keys_to_reach_the_menu(window)
        # Close is the fifth item; Up and Down again show both keys move the selection.
        for key in ["Down"] * 5 + ["Up", "Down", "Return"]:
            self.keyboard.key(key)
        self.assertEqual(exit_code(process), 0)
        wait_until(lambda: self.focus() == before, "the focus back where it was")

    def close_menu_by_keys(self, window, keys):
        before = self.focus()
        menu = self.open_menu(*self.twelve_o_clock_point(window))
        self.wait_for_the_keys_to_reach_the_menu(window)
        for key in keys:
            self.keyboard.key(key)
        wait_until(lambda: self.closed(menu), f"{', '.join(keys)} to close the menu")
        wait_until(lambda: self.focus() == before, "the focus back where it was")

    def wait_for_the_keys_to_reach_the_menu(self, window):
        """The clock takes the focus once its menu holds the grab, and mutter sends the keys to
        XWayland once it has seen that, when it names the clock the active window; a key pressed
        before goes where the compositor sent keys until then, as a user's would."""
        wait_until(lambda: self.focus() == window.id and self.active_window() == window.id,
                   "the clock to take the focus for its menu")

    def active_window(self):
        said = self.session.run(["xprop", "-root", "_NET_ACTIVE_WINDOW"], check=False)
        found = re.search(r"window id # (0x[0-9a-f]+)", said)
        return int(found[1], 16) if found else None

    def focus(self):
        """The client window with the input focus; None for no window, which the server may
        hold as no focus, the pointer's, or a window of mutter's own that takes the keys then."""
        said = self.session.run(["xdotool", "getwindowfocus", "-f"], check=False).strip()
        if not said.isdigit():
            return None
        focused = self.probe.window(int(said))
        return None if focused is None or focused.override_redirect else focused.id

    def closed(self, menu):
        now = self.probe.window(menu.id)
        return now is None or now.map_state != "viewable"


if __name__ == "__main__":
    unittest.main()
