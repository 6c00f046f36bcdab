"""The native Wayland clock under sway on headless outputs: the `orvelle` command runs it where
the compositor offers layer-shell. Seen from outside through screenshots (grim) and driven by the
compositor's virtual pointer and keyboard; a window of XWayland's stands beneath it. Under weston,
which offers no layer-shell, the same command keeps the clock on XWayland."""

import os
import shutil
import subprocess
import time
import unittest

from clock_menu import MENU
from clock_program import PROGRAM, ClockInstall, config_text, exit_code
from clock_test_case import BLUE, CLOCK_WINDOW_NAME
from expected_shape import read_shape_in_time, rendered_shape
from screen_shape import covered, mismatches, near
from waiting import Timeout, wait_until
from wayland_session import SwaySession
from weston_session import WestonSession
from x_probe import PROBE, OurWindow, XProbe
from x_session import SCREEN_HEIGHT, SCREEN_WIDTH, end_process, run_client

NATIVE_PROGRAM = os.path.join(os.path.dirname(PROGRAM), "orvelle-wayland")
SAVED_PLACE = (500, 300)
# How a hand moves the pointer in a drag: the pause after each step, and one rest halfway, in
# seconds. A rest under a held button longer than the session's hide_cursor time has now and then
# ended sway 1.7 itself.
HANDS = {"without pauses": (0.0, 0.0), "with a hand's pauses": (0.03, 0.09)}
SIDES = {"Tiny": 100, "Small": 137, "Huge": 250}
BELOW_COLOR = "00FF00"


class NativeSession(SwaySession):
    """Sway whose clients get its Wayland display as well as XWayland's."""

    def spawn(self, args, **kwargs):
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        return subprocess.Popen(args, env=self.native_env(), start_new_session=True, **kwargs)


class NativeInstall(ClockInstall):
    """The `orvelle` command with the native program beside it, as a build or an install has it."""

    def __init__(self, session):
        super().__init__(session)
        shutil.copy2(NATIVE_PROGRAM, self.folder)


class NativeClockCase(unittest.TestCase):
    """A sway session for the class's tests, with `outputs` screens side by side, and the
    program in a folder of each test's own."""

    outputs = 1

    @classmethod
    def setUpClass(cls):
        cls.start_session(NativeSession(cls.outputs))

    @classmethod
    def start_session(cls, session):
        """Starts the class's session, which ends after the class's tests or as soon as anything
        after its start fails: a class cleanup also runs when setUpClass fails."""
        cls.session = session
        cls.session.start()
        cls.addClassCleanup(cls.session.stop)
        cls.probe = XProbe(cls.session)
        cls.background = cls.probe.pixel(SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1)

    def setUp(self):
        self.install = NativeInstall(self.session)
        self.addCleanup(self.install.remove)

    # Helpers

    def shown_clock(self, config, background=None):
        self.install.write_config(config)
        process = self.install.start()
        self.assert_shown(SAVED_PLACE, "Small", background)
        return process

    def drag(self, start, by, steps=10, hand=(0.0, 0.0)):
        """A left drag from `start` in `steps` equal steps of `by`, with the hand's pause after
        each step and its rest halfway."""
        x, y = start
        dx, dy = by
        pause, rest = hand
        self.probe.press(x, y)
        try:
            for step in range(1, steps + 1):
                self.probe.move_pointer(x + dx * step // steps, y + dy * step // steps)
                time.sleep(pause + (rest if step == steps // 2 else 0.0))
        finally:
            self.probe.release()

    def check_drag(self, place, by, steps=10, hand=(0.0, 0.0)):
        """A drag of the Small clock standing at `place` shows and saves it `by` away."""
        self.drag(self.twelve_o_clock_point(place, "Small"), by, steps, hand)
        moved = (place[0] + by[0], place[1] + by[1])
        self.assert_saved(config_text(*moved))
        self.assert_shown(moved, "Small")
        return moved

    def assert_shown(self, place, size, background=None):
        """The screen shows the clock's region at `place` in the clock colour, and the
        background (the desktop's, unless another is given) around it, to the pixel (but above
        or right of it at the screen's edge)."""
        background = background or self.background
        side = SIDES[size]
        left, top = place
        above = 1 if top > 0 else 0
        right = 1 if left + side < SCREEN_WIDTH * self.outputs else 0
        last = []

        def shown():
            rows, times = read_shape_in_time(lambda: self.probe.pixels(
                left - 1, top - above, left + side + right, top + side + 1))
            inner = [row[1:side + 1] for row in rows[above:-1]]
            rim = [pixel for row in rows[:above] + rows[-1:] for pixel in row] + [
                row[0] for row in rows] + [row[-1] for row in rows if right]
            last[:] = [mismatches(inner, size, times, BLUE, background)]
            if not all(near(pixel, background) for pixel in rim):
                last[0] = "the clock shows outside its square"
            return last[0] is None

        try:
            wait_until(shown, f"the {size} clock at {place}")
        except Timeout:
            self.fail(f"the {size} clock is not shown at {place}: {last[0]}; "
                      f"logs {self.install.logs()}")

    def assert_saved(self, config):
        try:
            wait_until(lambda: self.install.read_config() == config, "the settings in ov.cnf")
        except Timeout:
            self.fail(f"ov.cnf holds {self.install.read_config()!r}, not {config!r}")

    @staticmethod
    def twelve_o_clock_point(place, size):
        """The middle of the topmost band of the shape, whatever the time."""
        rects = rendered_shape(size, "00:00:00")
        left, top, right, bottom = (int(v) for v in rects[0].split())
        return place[0] + (left + right) // 2, place[1] + (top + bottom) // 2

    @staticmethod
    def cut_away_point(place, size):
        """Near the bottom-left corner of the square, outside the dial whatever the time."""
        side = SIDES[size]
        inside = covered(rendered_shape(size, "00:00:00"), side, side)
        point = next((d, side - 1 - d) for d in range(2, 20) if (d, side - 1 - d) not in inside)
        return place[0] + point[0], place[1] + point[1]

    def choose(self, place, size, caption, item):
        """Opens the menu with a right click on the clock of that size and chooses with the
        keyboard."""
        self.open_menu(place, size)
        self.choose_in_open_menu(caption, item)

    def open_menu(self, place, size):
        """A right click on the clock of that size, and the menu it opens shown. The clock has
        handled every input that came before by then."""
        x, y = self.twelve_o_clock_point(place, size)
        self.probe.click(x, y, 3)
        # The menu opens below and right of the pointer, over the clock or beside it.
        probe_point = (x + 30, y + 12)
        wait_until(lambda: not any(near(self.probe.pixel(*probe_point), c)
                                   for c in (BLUE, self.background)), "the menu to open")
        return probe_point

    def close_menu(self, probe_point):
        self.probe.key("Escape")
        wait_until(lambda: any(near(self.probe.pixel(*probe_point), c)
                               for c in (BLUE, self.background)), "the menu to close")

    def plug_pointer_back(self):
        """For the next test, after one that ended with the mouse unplugged."""
        if not self.session.input_device.plugged:
            self.session.input_device.plug_pointer()

    def plug_pointer_in(self, place, size="Small"):
        """Plugs the mouse in, and waits until the clock standing at `place` hears it: what the
        mouse does before the clock has taken it up reaches no one, as a hand plugging a mouse in
        and pressing at once finds. A right click opens the menu once it is heard."""
        self.session.input_device.plug_pointer()
        x, y = self.twelve_o_clock_point(place, size)
        probe_point = (x + 30, y + 12)

        def menu_shown():
            return not any(near(self.probe.pixel(*probe_point), c) for c in (BLUE, self.background))

        def heard():
            self.probe.click(x, y, 3)
            try:
                return wait_until(menu_shown, "the menu", timeout=2.0)
            except Timeout:
                return False

        wait_until(heard, "the clock to hear the mouse plugged in")
        self.close_menu(probe_point)

    def assert_click_saves_nothing(self, place, size="Small"):
        """A quick click on the clock at `place`, with no settings file left, writes none."""
        os.remove(self.install.config_path)
        x, y = self.twelve_o_clock_point(place, size)
        self.probe.click(x, y)
        self.assert_shown(place, size)
        probe_point = self.open_menu(place, size)
        self.assertIsNone(self.install.read_config(), "a quick click saved the place")
        return probe_point

    def choose_in_open_menu(self, caption, item):
        index, items = next((i, items) for i, (c, items) in enumerate(MENU) if c == caption)
        self.probe.key(*["Down"] * (index + 1), "Right")
        downs = items.index(item)
        if downs:
            self.probe.key(*["Down"] * downs)
        self.probe.key("Return")

    def check_press_beside_and_on_the_clock(self):
        """A press on the clock leaves the focus on the window below it, and one beside its shape
        reaches that window at the right point."""
        below = OurWindow(self.session, "Below", (0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), BELOW_COLOR)
        self.addCleanup(below.close)
        wait_until(lambda: self.probe.windows_named("Below", viewable=True), "the window below")
        self.shown_clock(config_text(*SAVED_PLACE), background=BELOW_COLOR)
        on_the_clock = self.twelve_o_clock_point(SAVED_PLACE, "Small")
        beside = self.cut_away_point(SAVED_PLACE, "Small")
        wait_until(lambda: self.probe.focused_window() == below.id, "the focus on the window")
        self.probe.click(*on_the_clock)
        # A focus taken would reach XWayland by the time the compositor has drawn a frame since.
        self.assert_shown(SAVED_PLACE, "Small", BELOW_COLOR)
        self.assertEqual(self.probe.focused_window(), below.id, "the clock took the focus")
        # XWayland places a press by the pointer's last motion over its own surfaces: the way
        # from the clock ends with a motion beside it, as a hand's does.
        self.probe.move_pointer(beside[0] + 1, beside[1])
        self.probe.click(*beside)
        press = below.wait_for_press()
        # Placed by the compositor, which may give it a title bar and borders.
        window = self.probe.window(below.id)
        self.assertEqual(press, (1, beside[0] - window.x, beside[1] - window.y))


class NativeWaylandClock(NativeClockCase):

    def test_orvelle_runs_the_native_clock_at_its_saved_place_showing_only_its_region(self):
        process = self.shown_clock(config_text(*SAVED_PLACE))
        self.assertEqual(os.path.basename(os.readlink(f"/proc/{process.pid}/exe")),
                         "orvelle-wayland")
        second = self.install.start()
        self.assertEqual(exit_code(second), 0, "a second copy in the session did not end quietly")
        self.assertIsNone(process.poll(), "the first copy ended")
        self.assertEqual(self.install.logs()[1], "")

    def test_a_press_beside_the_shape_reaches_the_window_below_and_one_on_it_takes_no_focus(self):
        self.check_press_beside_and_on_the_clock()

    def test_a_drag_saves_where_it_drops_a_click_neither_moves_nor_saves_and_sizes_save_the_place(self):
        self.shown_clock(config_text(*SAVED_PLACE))
        x, y = self.twelve_o_clock_point(SAVED_PLACE, "Small")
        dx, dy = -300, 200
        self.drag((x, y), (dx, dy))
        moved = (SAVED_PLACE[0] + dx, SAVED_PLACE[1] + dy)
        self.assert_shown(moved, "Small")
        self.assert_saved(config_text(*moved))
        self.assert_click_saves_nothing(moved)
        self.choose_in_open_menu("Size", "Huge")
        self.assert_saved(config_text(*moved, size="Huge"))
        self.assert_shown(moved, "Huge")
        self.choose(moved, "Huge", "Size", "Tiny")
        self.assert_saved(config_text(*moved, size="Tiny"))
        self.assert_shown(moved, "Tiny")

    def test_an_error_box_stands_in_the_middle_of_the_screen_and_return_answers_it(self):
        self.install.write_config(b"Orvelle config file.\r\nOffX 500\r\nOffY 300\r\n"
                                  b"ShowTime abc\r\n")
        self.install.start()
        middle = (SCREEN_WIDTH // 2, SCREEN_HEIGHT // 2)
        wait_until(lambda: not near(self.probe.pixel(*middle), self.background), "the error box")
        self.probe.key("Return")
        wait_until(lambda: near(self.probe.pixel(*middle), self.background),
                   "the error box to close")
        self.assert_shown(SAVED_PLACE, "Small")

    def test_orvelle_backend_x11_runs_the_clock_through_xwayland(self):
        self.install.write_config(config_text(*SAVED_PLACE))
        process = subprocess.Popen([self.install.program], stdin=subprocess.DEVNULL,
                                   env=dict(self.session.native_env(), ORVELLE_BACKEND="x11"),
                                   start_new_session=True)
        self.addCleanup(end_process, process)
        wait_until(lambda: self.probe.windows_named(CLOCK_WINDOW_NAME, viewable=True),
                   "the clock's X window")
        self.assertEqual(os.readlink(f"/proc/{process.pid}/exe"), self.install.program)

    def test_forced_backends_say_why_they_cannot_run(self):
        without_wayland = dict(self.session.env, ORVELLE_BACKEND="wayland")
        without_wayland.pop("WAYLAND_DISPLAY", None)
        cases = [
            ("wayland without a Wayland display", without_wayland, "WAYLAND_DISPLAY is not set"),
            ("an unknown backend", dict(self.session.native_env(), ORVELLE_BACKEND="gtk"),
             "ORVELLE_BACKEND=gtk names no way to run the clock"),
        ]
        for name, env, said in cases:
            with self.subTest(name):
                run = subprocess.run([self.install.program], env=env, capture_output=True,
                                     text=True, timeout=60, stdin=subprocess.DEVNULL)
                self.assertEqual(run.returncode, 1)
                self.assertIn(said, run.stderr)


class NativeWaylandDrags(NativeClockCase):
    """Drags as hands make them, with a mouse present from the start, plugged in after the clock
    started, or unplugged and plugged back between two drags. Each case starts its own clock."""

    def setUp(self):
        super().setUp()
        self.pointer = self.session.input_device
        self.addCleanup(self.plug_pointer_back)

    def end_clock(self):
        """Ends the clock with the pointer moved off it, as a hand leaves a dropped clock. Sway
        1.7 crashes when a client ends while the hidden pointer still rests on its surface after
        a drag with pauses, whatever the client."""
        self.pointer.move_pointer(SCREEN_WIDTH // 2, SCREEN_HEIGHT - 1)
        self.install.end_all()

    def test_a_drag_follows_the_hand_whenever_the_mouse_was_plugged_in(self):
        for hand_name, hand in HANDS.items():
            with self.subTest("a mouse present from the start", hand=hand_name):
                self.shown_clock(config_text(*SAVED_PLACE))
                self.check_drag(SAVED_PLACE, (-300, 200), hand=hand)
                self.check_drag((200, 500), (100, -100), steps=20, hand=hand)
            self.end_clock()
            with self.subTest("a mouse plugged in after the start", hand=hand_name):
                self.pointer.unplug_pointer()
                self.shown_clock(config_text(*SAVED_PLACE))
                self.plug_pointer_in(SAVED_PLACE)
                self.check_drag(SAVED_PLACE, (-300, 200), hand=hand)
                self.check_drag((200, 500), (100, -100), steps=20, hand=hand)
            self.end_clock()
            with self.subTest("a mouse plugged back between two drags", hand=hand_name):
                self.shown_clock(config_text(*SAVED_PLACE))
                moved = self.check_drag(SAVED_PLACE, (100, 50), hand=hand)
                self.pointer.unplug_pointer()
                self.plug_pointer_in(moved)
                self.check_drag(moved, (100, 0), hand=hand)
            self.end_clock()

    def test_a_drop_that_leaves_too_little_of_the_clock_shown_takes_the_default_place(self):
        self.shown_clock(config_text(*SAVED_PLACE))
        self.drag(self.twelve_o_clock_point(SAVED_PLACE, "Small"), (0, 450))
        default_place = (SCREEN_WIDTH - SIDES["Small"], 0)
        self.assert_shown(default_place, "Small")
        self.assert_saved(config_text(*default_place))


class NativeWaylandTwoOutputs(NativeClockCase):
    """Two outputs side by side: the clock stands on the one that holds its place."""

    outputs = 2

    def test_a_drag_carries_the_clock_onto_the_other_output_and_a_new_size_saves_it_there(self):
        self.shown_clock(config_text(*SAVED_PLACE))
        moved = (SAVED_PLACE[0] + 700, SAVED_PLACE[1] - 100)
        self.drag(self.twelve_o_clock_point(SAVED_PLACE, "Small"), (700, -100))
        self.assert_shown(moved, "Small")
        self.choose(moved, "Small", "Size", "Huge")
        self.assert_saved(config_text(*moved, size="Huge"))
        self.assert_shown(moved, "Huge")


class WestonWithWayland(WestonSession):
    """Weston, which offers no layer-shell, with its Wayland socket in its X clients' environment,
    as GNOME on Wayland has it."""

    def command(self):
        return super().command() + ["--socket=wayland-1"]

    def start(self):
        super().start()
        self.env.update(XDG_RUNTIME_DIR=self.runtime_dir, WAYLAND_DISPLAY="wayland-1")


class WithoutLayerShell(unittest.TestCase):
    """A Wayland compositor without layer-shell: `orvelle` keeps the clock on X11."""

    @classmethod
    def setUpClass(cls):
        cls.session = WestonWithWayland()
        cls.session.start()
        cls.addClassCleanup(cls.session.stop)

    def setUp(self):
        self.install = NativeInstall(self.session)
        self.addCleanup(self.install.remove)

    def test_orvelle_runs_the_clock_through_xwayland(self):
        process = self.install.start()

        def clock_window():
            listing = run_client([PROBE, "windows"], self.session.env, check=False)
            return CLOCK_WINDOW_NAME in listing.split()

        wait_until(clock_window, "the clock's X window")
        self.assertEqual(os.readlink(f"/proc/{process.pid}/exe"), self.install.program)

    def test_orvelle_backend_wayland_says_the_compositor_offers_no_layer_shell(self):
        run = subprocess.run([self.install.program], stdin=subprocess.DEVNULL, capture_output=True,
                             text=True, timeout=60,
                             env=dict(self.session.env, ORVELLE_BACKEND="wayland"))
        self.assertEqual(run.returncode, 1)
        self.assertIn("offers no layer-shell (zwlr_layer_shell_v1)", run.stderr)


if __name__ == "__main__":
    unittest.main()
