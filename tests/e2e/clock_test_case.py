"""The fixture every end-to-end test stands on: a display of its class's own, and a folder with
the program for each test."""

import collections
import itertools
import unittest

from clock_menu import ClockMenu, HeldButtonClockMenu, Win32ClockMenu
from clock_program import PLATFORM, ClockInstall
from dialogs import APPLICATION_TITLE, ColorDialog, MessageBox, Win32ColorDialog, is_clock
from expected_shape import matching_time, read_shape_in_time
from waiting import Timeout, wait_until
from x_probe import OurWindow, Win32TitledWindow, XProbe
from x_session import XSession

CLOCK_WINDOW_NAME = "Orvelle"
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
    # How many seconds the shape that wait_for_shape waits for may lag the wall clock: the clock
    # rebuilds it on a one-second tick.
    shape_lag_seconds = 1

    @classmethod
    def setUpClass(cls):
        cls.session = cls.make_session()
        cls.session.start()
        # A class cleanup, unlike tearDownClass, also runs when the rest of setUpClass fails.
        cls.addClassCleanup(cls.session.stop)
        cls.probe = XProbe(cls.session)
        cls.platform = PLATFORMS[PLATFORM]
        menu = HeldButtonClockMenu if cls.session.menu_holds_button else cls.platform.menu
        cls.menu = menu(cls.probe)

    @classmethod
    def make_session(cls):
        """The display the class's tests share, not yet started."""
        return XSession()

    def setUp(self):
        self._find_no_window_nobody_opened()
        self.install = ClockInstall(self.session)
        self.addCleanup(self._leave_no_clock_behind)

    def _find_no_window_nobody_opened(self):
        """A window the desktop opened of its own (a manager's message box, a wallpaper
        setter's complaint) changes what a test meets: a manager snaps a dragged clock to its
        edges, a dialog takes the focus. It fails the test at its start, named, rather than as
        a later timeout. The windows of the test before may take a moment to go."""
        try:
            wait_until(lambda: not self.probe.managed_windows(),
                       "the windows of the test before to go", timeout=10.0)
        except Timeout:
            names = ", ".join(f"'{w.name}' ({hex(w.id)})" for w in self.probe.managed_windows())
            self.fail(f"the {self.session.name} session shows windows the test did not open: "
                      f"{names}")

    def _leave_no_clock_behind(self):
        self.install.remove()
        wait_until(lambda: not self.probe.windows_named(CLOCK_WINDOW_NAME)
                   and not self.probe.windows_named(APPLICATION_TITLE),
                   "the ended clock's windows to go")

    # Starting and finding the clock

    def clock_windows(self):
        return [w for w in self.probe.windows_named(CLOCK_WINDOW_NAME, viewable=True)
                if is_clock(w)]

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
        shape, times = read_shape_in_time(lambda: self.probe.shape(window.id),
                                          self.shape_lag_seconds)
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
        # Wine may make the menu through another X connection than the clock's window.
        owner = window.id if PLATFORM == "linux" else None
        self.menu.open(*self.twelve_o_clock_point(window), owner=owner)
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

    def drag(self, window, x, y, dx, dy):
        """Presses the left button at (x, y) on the clock, moves the pointer by (dx, dy) and
        releases once the clock has moved as far; gives the moved window. The clock asks its
        window manager for the move at the first motion, and the manager takes the pointer only
        when that request reaches it; some managers (sway) then move the window by the pointer's
        motion since that moment rather than since the press. So the pointer nudges a pixel at a
        time the way of the drag (managers resist a move past a screen edge) until the clock
        follows, the pixels lost before the manager took over are measured, at most the nudges
        made by then, and the pointer goes that much further."""
        self.probe.press(x, y, 1)
        try:
            step = 1 if dx >= 0 else -1
            nudges = itertools.count(1)
            lost = None

            def follows_a_nudge():
                nonlocal lost
                offset = step * (1 + next(nudges) % 2)
                self.probe.move_pointer(x + offset, y)
                now = self.current(window)
                if (now.x, now.y) == (window.x, window.y) or now.y != window.y:
                    return False
                lost = offset - (now.x - window.x)
                return abs(lost) <= 2

            wait_until(follows_a_nudge, "the clock to follow the pointer")

            def moved_the_way():
                self.probe.move_pointer(x + dx + lost + next(nudges) % 2, y + dy)
                self.probe.move_pointer(x + dx + lost, y + dy)
                return self._moved_by(window, dx, dy)

            return wait_until(moved_the_way, "the clock to follow the drag")
        finally:
            self.probe.release(1)

    def _moved_by(self, window, dx, dy):
        now = self.current(window)
        return now if (now.x, now.y) == (window.x + dx, window.y + dy) else None

    def wait_for_pixel(self, x, y, color, what):
        wait_until(lambda: self.probe.pixel(x, y) == color, what)
