"""The clock under a compositing manager (picom), which shows windows from their buffers: the
screen must show exactly the region's pixels of the clock, and the desktop everywhere else, at
every tick, after a size change and after the menu covered it."""

import re
import subprocess
import unittest

from clock_program import PLATFORM, config_text
from clock_test_case import BLUE, WHITE, ClockTestCase
from expected_shape import read_shape_in_time, rendered_shape
from waiting import wait_until

SIZES = {"Small": 137, "Huge": 250}


def covered(rect_lines):
    pixels = set()
    for line in rect_lines:
        left, top, right, bottom = (int(v) for v in line.split())
        for y in range(top, bottom):
            pixels.update((x, y) for x in range(left, right))
    return pixels


@unittest.skipUnless(PLATFORM == "linux", "the X11 backend's own drawing")
class CompositorTest(ClockTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.compositor = cls.session.spawn(["picom", "--backend", "xrender"],
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: '"picom"' in cls.session.run(["xwininfo", "-root", "-children"]),
                   "picom to take the screen")

    @classmethod
    def tearDownClass(cls):
        cls.compositor.terminate()
        cls.compositor.wait()
        super().tearDownClass()

    def depth_of(self, window):
        info = self.session.run(["xwininfo", "-id", hex(window.id)])
        return int(re.search(r"Depth: (\d+)", info).group(1))

    def screen_problem(self, window, size):
        """Why the screen is not the clock at the time read, or None: inside the region of this
        second and the one before, the clock colour (white digits allowed in the time box);
        outside both, the desktop's colour; between them, either."""
        side = SIZES[size]
        window = self.current(window)
        rows, times = read_shape_in_time(
            lambda: self.probe.pixels(window.x, window.y, window.x + side, window.y + side))
        background = self.probe.pixel(window.x + side + 20, window.y + side + 20)
        centre = side // 2
        box = range(centre - 18, centre + 18), range(centre - 8, centre + 8)
        wrong = []
        for before, now in zip(times, times[1:]):
            old = covered(rendered_shape(size, before, time_box=True))
            new = covered(rendered_shape(size, now, time_box=True))
            wrong = []
            for y, row in enumerate(rows):
                for x, pixel in enumerate(row):
                    inside = (x, y) in old, (x, y) in new
                    in_box = x in box[0] and y in box[1]
                    if all(inside):
                        good = pixel == BLUE or in_box and pixel != background
                    elif any(inside):
                        good = pixel in (BLUE, background)
                    else:
                        good = pixel == background
                    if not good:
                        wrong.append((x, y, pixel))
            if not wrong:
                return None
        return f"{len(wrong)} pixels are not the clock's at {times}, e.g. {wrong[:5]}"

    def assert_screen_shows_the_clock(self, window, size, ticks=3):
        """Over a few ticks, every picture is the clock's."""
        for _ in range(ticks):
            wait_until(lambda: self.screen_problem(window, size) is None,
                       "the screen to show the clock's region only", timeout=10.0)
            first = self.shape_matches(window, size, time_box=True)
            wait_until(lambda: self.shape_matches(window, size, time_box=True) not in
                       (None, first), "the next tick")

    def test_the_screen_shows_the_region_and_the_desktop_around_it(self):
        _, window = self.start_clock(config_text(100, 100, show_time=1))
        self.assertEqual(self.depth_of(window), 32, "a window with alpha under a compositor")
        self.assert_screen_shows_the_clock(window, "Small")
        left, top = window.x + 68 - 18, window.y + 68 - 8
        self.assertTrue(any(WHITE in row for row in
                            self.probe.pixels(left, top, left + 36, top + 16)),
                        "white digits in the time box")

    def test_after_a_size_change_and_the_menu_the_screen_is_still_the_clock(self):
        _, window = self.start_clock(config_text(100, 100, show_time=1))
        self.choose(window, "Size", "Huge")
        grown = wait_until(lambda: (lambda w: w if w.width == 250 else None)(self.current(window)),
                           "the clock to grow")
        self.wait_for_shape(grown, "Huge", time_box=True)
        self.assert_screen_shows_the_clock(grown, "Huge", ticks=2)
        self.open_menu(*self.twelve_o_clock_point(grown))
        self.dismiss_menu()
        self.assert_screen_shows_the_clock(grown, "Huge", ticks=2)


if __name__ == "__main__":
    unittest.main()
