"""The short check of the clock under one desktop: what a user meets first, each part seen from
outside. A desktop's test class mixes it into ClockTestCase and names its session."""

import os
import re

from clock_program import config_text
from clock_test_case import BLUE, ClockTestCase
from expected_shape import read_shape_in_time
from focus_recorder import FocusRecorder
from screen_shape import mismatches, near, save_png
from waiting import Timeout, wait_until
from x_probe import OurWindow
from x_session import SCREEN_WIDTH

BACKGROUND = "00FF00"
# Away from the edges, where panels and placement rules live, with room for the largest clock.
SAVED_PLACE = (500, 300)
SMALL = 137
SCREENS_DIR = os.path.join(os.environ.get("ORVELLE_E2E_BUILD_DIR", "."), "e2e-screens")


class DesktopCheck:
    """The checks; `limits` maps a check's name to what the manager itself cannot do, which
    the check then states instead of asserting."""

    limits = {}

    def test_a_fresh_clock_stands_in_the_top_right_corner(self):
        self.state_limit("placement")
        window = self.shown_clock()
        self.assert_placed(window, (SCREEN_WIDTH - SMALL, 0))

    def test_a_saved_place_is_where_the_clock_stands(self):
        self.state_limit("placement")
        window = self.shown_clock(config_text(*SAVED_PLACE))
        self.assert_placed(window, SAVED_PLACE)

    def test_a_size_from_the_menu_grows_the_clock_and_saves_the_place_where_it_stands(self):
        window = self.shown_clock(config_text(*SAVED_PLACE))
        self.choose(window, "Size", "Huge")
        grown = wait_until(lambda: self.sized(window, 250), "the clock to grow to 250 pixels")
        self.wait_for_shape(grown, "Huge")
        # A manager may keep the grown clock elsewhere than it stood (sway centres it again); the
        # place saved is the one it shows at.
        place = self.place_of(grown)
        try:
            wait_until(lambda: self.install.read_config() == config_text(*place, size="Huge"),
                       "the place where the clock stands in ov.cnf")
        except Timeout:
            self.fail(f"ov.cnf holds {self.install.read_config()!r}; the clock stands at {place}")

    def test_the_screen_shows_the_clock_above_a_normal_window_raised_over_it(self):
        window = self.shown_clock(config_text(*SAVED_PLACE))
        x, y = SAVED_PLACE
        normal = self.open_normal_window("Normal", (x - 150, y - 150, SMALL + 300, SMALL + 300))
        self.activate(normal)
        self.assert_screen_shows_the_clock(self.current(window), "Small")

    def test_the_screen_shows_the_clock_above_a_floating_window_focused_by_a_click(self):
        self.state_limit("above a focused floating window")
        window = self.shown_clock(config_text(*SAVED_PLACE))
        x, y = SAVED_PLACE
        floating = self.open_normal_window("Floating", (x - 150, y - 150, SMALL + 300, SMALL + 300))
        self.session.make_floating(floating.id)
        self.probe.click(x - 100, y - 100, 1)
        wait_until(lambda: self.probe.focused_window() == floating.id, "the click to focus it")
        self.assert_screen_shows_the_clock(self.current(window), "Small")

    def test_neither_a_click_nor_alt_tab_focuses_the_clock_and_a_quick_click_moves_nothing(self):
        window = self.shown_clock(config_text(*SAVED_PLACE))
        first = self.open_normal_window("First", (0, 0, 300, 300))
        second = self.open_normal_window("Second", (0, 400, 300, 300))
        self.activate(first)
        before = self.current(window)
        recorder = FocusRecorder(self.session, window.id)
        self.addCleanup(recorder.close)
        # A manager left moving the clock would spoil the next check; Escape ends a move.
        self.addCleanup(self.probe.key, "Escape")
        # xdotool's click releases the button within a millisecond, as a light tap does.
        self.probe.click(*self.twelve_o_clock_point(window), 1)
        self.probe.alt_tab(1)
        self.probe.alt_tab(2)
        for x in (150, 160):
            self.probe.move_pointer(x, 150)
        # The manager handles the activation after every key and motion sent before it; a
        # manager still moving the clock refuses it, which the checks below tell apart.
        try:
            self.activate(second)
        except Timeout:
            pass
        self.assertEqual(recorder.focus_events(), [], "the clock received the keyboard focus")
        after = self.current(window)
        self.assertEqual((after.x, after.y), (before.x, before.y), "the clock followed the pointer")
        self.assertEqual(self.probe.focused_window(), second.id,
                         "the manager did not activate another window after the click")

    def test_window_lists_and_switchers_name_the_clock_after_the_application(self):
        window = self.shown_clock()
        names = self.session.run(["xprop", "-id", hex(window.id), "WM_NAME", "_NET_WM_NAME",
                                  "_NET_WM_VISIBLE_NAME"])
        self.assertIn('WM_NAME(STRING) = "Orvelle"', names)
        self.assertIn('_NET_WM_NAME(UTF8_STRING) = "Orvelle"', names)
        # The name a manager shows in its lists, where it publishes one (icewm does).
        visible = re.search(r'_NET_WM_VISIBLE_NAME\(UTF8_STRING\) = "(.*)"', names)
        if visible is not None:
            self.assertEqual(visible[1], "Orvelle")

    def test_a_left_drag_moves_the_clock(self):
        window = self.shown_clock(config_text(*SAVED_PLACE))
        x, y = self.twelve_o_clock_point(window)
        self.drag(window, x, y, -300, 200)

    def test_a_window_manager_restart_leaves_the_place_and_the_saved_place(self):
        self.state_limit("window manager restart")
        window = self.shown_clock(config_text(*SAVED_PLACE))
        self.assert_placed(window, SAVED_PLACE)
        self.session.restart_window_manager()
        self.assert_placed(window, SAVED_PLACE)
        self.choose(window, "Size", "Small")
        wait_until(lambda: self.install.read_config() == config_text(*SAVED_PLACE),
                   "the unchanged place in ov.cnf")

    # Helpers

    def shown_clock(self, config=None):
        """The clock once it is on the screen: a compositor shows a window a moment after the
        X server maps it, and input meanwhile reaches what lies beneath."""
        _, window = self.start_clock(config)
        self.wait_for_shape(window, "Small")
        # The topmost part of the shape is the second hand's tip for a second each minute.
        wait_until(lambda: near(self.probe.pixel(*self.twelve_o_clock_point(window)), BLUE),
                   "the clock on the screen")
        return window

    def state_limit(self, check):
        if check in self.limits:
            self.skipTest(f"limit of {self.session.name}: {self.limits[check]}")

    def open_normal_window(self, title, placement):
        window = OurWindow(self.session, title, placement, BACKGROUND)
        self.addCleanup(window.close)
        # Mapped is not yet managed: a click before the manager has framed it reaches the root.
        wait_until(lambda: self.probe.windows_named(title, viewable=True),
                   f"the manager to show the window '{title}'")
        return window

    def activate(self, window):
        self.session.activate(window.id)
        wait_until(lambda: self.probe.focused_window() == window.id,
                   f"the focus on window {hex(window.id)}")

    def place_of(self, window):
        now = self.current(window)
        return now.x, now.y

    def placed(self, window, place):
        now = self.current(window)
        return now if (now.x, now.y) == place else None

    def sized(self, window, size):
        now = self.current(window)
        return now if (now.width, now.height) == (size, size) else None

    def assert_placed(self, window, place):
        """The clock stands at `place` once the manager has had its say: a manager moves a
        window on mapping, and a clock that asks again moves back."""
        try:
            wait_until(lambda: self.placed(window, place), f"the clock at {place}")
        except Timeout:
            now = self.current(window)
            self.fail(f"the clock stands at {now.x},{now.y}, not at {place[0]},{place[1]}")

    def assert_screen_shows_the_clock(self, window, size):
        side = window.width
        last = []
        # A screenshot left by an earlier failing run would tell of a fault that may be gone.
        path = os.path.join(SCREENS_DIR, re.sub(r"\W+", "-", self.id()) + ".png")
        if os.path.exists(path):
            os.remove(path)

        def shown():
            rows, times = read_shape_in_time(lambda: self.probe.pixels(
                window.x, window.y, window.x + side, window.y + side))
            last[:] = [rows, mismatches(rows, size, times, BLUE, BACKGROUND)]
            return last[1] is None

        try:
            wait_until(shown, "the screen to show the clock's region over the background")
        except Timeout:
            save_png(last[0], path)
            self.fail(f"{last[1]}; screenshot {path}")


def desktop_test_class(name, make_session, limits=None):
    """A test class running the check on the session that `make_session` gives."""
    return type(name, (DesktopCheck, ClockTestCase), {
        "make_session": classmethod(lambda cls: make_session()),
        "limits": limits or {},
    })
