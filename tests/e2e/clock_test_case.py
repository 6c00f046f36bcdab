"""The fixture every end-to-end test stands on: a display of its class's own, and a folder with
the program for each test."""

import collections
import itertools
import unittest

from clock_menu import ClockMenu, Win32ClockMenu
from clock_program import PLATFORM, ClockInstall
from dialogs import APPLICATION_TITLE, ColorDialog, MessageBox, Win32ColorDialog
from expected_shape import matching_time, read_shape_in_time
from waiting import wait_until
from x_probe import OurWindow, Win32TitledWindow, XProbe
from x_session import XSession

CLOCK_WINDOW_NAME = "Form1"
BLUE = "0000FF"
WHITE = "FFFFFF"

# What only the X11 backend promises: EWMH state, the X application window, the lock file.
linux_only = unittest.skipUnless(PLATFORM == "linux", "holds for the X11 backend only")

# Where the backends differ as the user meets them: how a submenu opens, which colour dialog
# comes up, and which windows the program can see when it looks for another copy of itself.
Platform = collections.namedtuple("Platform", "menu color_dialog titled_window")
PLATFORMS = {
    "linux": Platform(ClockMenu, ColorDialog, OurWindow),
    "windows": Platform(Win32ClockMenu, Win32ColorDialog, Win32TitledWindow),
}


def parse_rect(line):
    return tuple(int(v) for v in line.split())


class ClockTestCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = XSession()
        cls.session.start()
        cls.probe = XProbe(cls.session)
        cls.platform = PLATFORMS[PLATFORM]
        cls.menu = cls.platform.menu(cls.probe)

    @classmethod
    def tearDownClass(cls):
        cls.session.stop()

    def setUp(self):
        self.install = ClockInstall(self.session)
        self.addCleanup(self._leave_no_clock_behind)

    def _leave_no_clock_behind(self):
        self.install.remove()
        wait_until(lambda: not self.probe.windows_named(CLOCK_WINDOW_NAME)
                   and not self.probe.windows_named(APPLICATION_TITLE),
                   "the ended clock's windows to go")

    # Starting and finding the clock

    def clock_windows(self):
        return self.probe.windows_named(CLOCK_WINDOW_NAME, viewable=True)

    def start_clock(self, config=None):
        """Starts the program (with `config` as its "ov.cnf" bytes) and waits for its window."""
        if config is not None:
            self.install.write_config(config)
        process = self.install.start()
        window = self.wait_for_clock_window(process)
        return process, window

    def wait_for_clock_window(self, process=None):
        def shown():
            if process is not None and process.poll() is not None:
                self.fail(f"the program ended with {process.returncode} instead of showing")
            windows = self.clock_windows()
            return windows[0] if len(windows) == 1 else None

        try:
            return wait_until(shown, "the clock window to show", timeout=60.0)
        except AssertionError as failure:
            raise AssertionError(f"{failure}; windows: {self.probe.windows()}; "
                                 f"output: {self.install.logs()}") from None

    def current(self, window):
        """The window as it stands now."""
        now = self.probe.window(window.id)
        self.assertIsNotNone(now, "the clock window is gone")
        return now

    # Shape and colour

    def shape_matches(self, window, size, seconds=True, time_box=False):
        """The time whose rendered shape equals the window's now, or None."""
        shape, times = read_shape_in_time(lambda: self.probe.shape(window.id))
        return matching_time(shape, times, size, seconds, time_box)

    def assert_shape_is_the_clocks(self, window, size, seconds=True, time_box=False):
        shape, times = read_shape_in_time(lambda: self.probe.shape(window.id))
        if matching_time(shape, times, size, seconds, time_box) is None:
            self.fail(f"the shape of the clock is none of the {size} clock's at {times} "
                      f"(seconds {seconds}, time box {time_box}); it has {len(shape)} bands, "
                      f"starting {list(shape[:4])}")

    def wait_for_shape(self, window, size, seconds=True, time_box=False):
        wait_until(lambda: self.shape_matches(window, size, seconds, time_box),
                   f"the shape of the {size} clock (seconds {seconds}, time box {time_box})")

    def twelve_o_clock_point(self, window):
        """A screen point on the 12 o'clock mark, the topmost part of the shape."""
        left, top, right, bottom = parse_rect(self.probe.shape(window.id)[0])
        window = self.current(window)
        return window.x + (left + right) // 2, window.y + (top + bottom) // 2

    def cut_away_point(self, window):
        """A screen point inside the window's rectangle but outside its shape: near the
        bottom-left corner, which lies outside the dial whatever the time."""
        rects = [parse_rect(line) for line in self.probe.shape(window.id)]
        window = self.current(window)
        for inset in range(2, 20):
            x, y = inset, window.height - 1 - inset
            if not any(l <= x < r and t <= y < b for l, t, r, b in rects):
                return window.x + x, window.y + y
        self.fail("the shape covers the window's bottom-left corner")

    # Menu and dialogs

    def open_menu(self, x, y):
        return self.menu.open(x, y)

    def dismiss_menu(self):
        self.menu.dismiss()

    def choose(self, window, caption, item=None):
        """Opens the menu on the 12 o'clock mark and chooses the command."""
        self.menu.open(*self.twelve_o_clock_point(window))
        self.menu.choose(caption, item)

    def pick_color(self, rrggbb, accept):
        self.platform.color_dialog(self.probe).pick(rrggbb, accept)

    def wait_for_message_box(self):
        return MessageBox(self.probe)

    # Other programs' windows

    def open_titled_window(self, title):
        """An unowned top-level window with `title`, of a kind the program under test sees
        when it looks for another copy of itself; open once this returns."""
        return self.platform.titled_window(self.session, title)

    # Input

    def drag(self, x, y, to_x, to_y, arrived):
        """Presses the left button at (x, y), moves to (to_x, to_y) and releases once
        `arrived()` holds. The move loop runs in the window manager, which takes the pointer
        only when the clock's request reaches it: keep nudging the pointer until the window
        follows, so no motion is lost to that moment."""
        self.probe.press(x, y, 1)
        try:
            nudges = itertools.count()

            def nudged_and_arrived():
                self.probe.move_pointer(to_x + next(nudges) % 2, to_y)
                self.probe.move_pointer(to_x, to_y)
                return arrived()

            return wait_until(nudged_and_arrived, "the clock to follow the drag")
        finally:
            self.probe.release(1)

    def wait_for_pixel(self, x, y, color, what):
        wait_until(lambda: self.probe.pixel(x, y) == color, what)
