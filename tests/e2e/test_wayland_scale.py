"""The native Wayland clock on scaled outputs under sway: its surface keeps the logical size the
menu names, at the logical place the settings give, and its buffer holds the clock built at the
output's scale as the renderer's --scale builds it, so that the screen shows it pixel for pixel.
Screenshots are taken in the output's own pixels. The outputs' modes grow with their scale, so
each stays SCREEN_WIDTH x SCREEN_HEIGHT logical pixels and the pointer's coordinates keep theirs."""

import os
import re
import subprocess
import unittest

from clock_program import config_text
from clock_test_case import BLUE, WHITE
from desktop_check import SCREENS_DIR
from expected_shape import read_shape_in_time, rendered_shape
from screen_shape import covered, mismatches, near, save_png
from test_wayland_native import NativeClockCase, NativeSession
from waiting import Timeout, wait_until
from wayland_session import rows_of_ppm
from x_probe import XProbe
from x_session import SCREEN_HEIGHT, SCREEN_WIDTH

MENU_SIDES = {"Tiny": 100, "Small": 137, "Huge": 250}
# The left output keeps scale 1, the right one is set to 2 for the class.
PLAIN_OUTPUT, SCALED_OUTPUT = 1, 2
ON_PLAIN = (300, 200)
ON_SCALED = (SCREEN_WIDTH + 300, 200)
# A change of scale is followed as a change of Xft.dpi is on X11.
FOLLOW_SECONDS = 1.0


class ScaledOutputsSession(NativeSession):

    def set_scale(self, output, scale):
        self.swaymsg(f"output HEADLESS-{output} resolution {round(SCREEN_WIDTH * scale)}x"
                     f"{round(SCREEN_HEIGHT * scale)} scale {scale}")

    def screenshot_at(self, left, top, right, bottom, scale):
        """Screen colours of a logical area, `scale` pixels to each logical one: an output's own
        pixels at its scale."""
        area = f"{left},{top} {right - left}x{bottom - top}"
        ppm = subprocess.run(["grim", "-t", "ppm", "-s", str(scale), "-g", area, "-"],
                             env=self.native_env(), stdin=subprocess.DEVNULL,
                             capture_output=True, check=True, timeout=60).stdout
        return rows_of_ppm(ppm)


class ScaledOutputs(NativeClockCase):
    outputs = 2

    @classmethod
    def setUpClass(cls):
        cls.session = ScaledOutputsSession(cls.outputs)
        cls.session.start()
        cls.addClassCleanup(cls.session.stop)
        cls.session.set_scale(SCALED_OUTPUT, 2)
        cls.probe = XProbe(cls.session)
        cls.background = cls.probe.pixel(SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1)

    # Helpers

    def start_at(self, place, size="Small", scale=2):
        self.install.write_config(config_text(*place, size=size))
        self.install.start()
        self.assert_built(place, size, scale)

    def assert_built(self, place, size, scale, timeout=None):
        """The output shows the renderer's region at `scale` in the clock colour, its top-left
        corner at `scale` times the logical place, with the background in a logical pixel's rim
        around its square (but above it at the top of the screen)."""
        left, top = place
        menu_side = MENU_SIDES[size]
        above = scale if top > 0 else 0
        last = []

        def shown():
            rows, times = read_shape_in_time(lambda: self.session.screenshot_at(
                left - 1, top - above // scale, left + menu_side + 1, top + menu_side + 1, scale))
            inner = [row[scale:-scale] for row in rows[above:-scale]]
            rim = [pixel for row in rows[:above] + rows[-scale:] for pixel in row] + [
                pixel for row in rows for pixel in row[:scale] + row[-scale:]]
            last[:] = [mismatches(inner, size, times, BLUE, self.background, scale=str(scale)),
                       rows]
            if last[0] is None and not all(near(pixel, self.background) for pixel in rim):
                last[0] = "the clock shows outside its square"
            return last[0] is None

        try:
            wait_until(shown, f"the {size} clock at {place} built at scale {scale}",
                       **({"timeout": timeout} if timeout else {}))
        except Timeout:
            self.fail_with_screenshot(
                last[1], f"the {size} clock is not built at scale {scale} at {place}: {last[0]}")

    def fail_with_screenshot(self, rows, why):
        path = os.path.join(SCREENS_DIR, re.sub(r"\W+", "-", self.id()) + ".png")
        save_png(rows, path)
        self.fail(f"{why}; screenshot {path}; logs {self.install.logs()}")

    def hub(self, place, size="Small"):
        """The middle of the dial, which every hand covers."""
        return place[0] + MENU_SIDES[size] // 2, place[1] + MENU_SIDES[size] // 2

    # Tests

    def test_on_a_scale_2_output_the_buffer_holds_the_clock_built_at_twice_its_size(self):
        self.start_at(ON_SCALED, "Small")
        # The settings keep the logical place, and a new size is built at the scale too.
        self.choose(ON_SCALED, "Small", "Size", "Tiny")
        self.assert_saved(config_text(*ON_SCALED, size="Tiny"))
        self.assert_built(ON_SCALED, "Tiny", 2)

    def test_the_time_grows_with_its_box(self):
        self.install.write_config(config_text(*ON_SCALED, show_time=1))
        self.install.start()
        x, y = self.hub(ON_SCALED)
        # The box is 36 by 16 logical pixels about the hub.
        last = []

        def text_fills_the_box():
            rows = self.session.screenshot_at(x - 18, y - 8, x + 18, y + 8, 2)
            ink = [(column, row) for row, pixels in enumerate(rows)
                   for column, pixel in enumerate(pixels) if near(pixel, WHITE)]
            last[:] = [rows]
            if not ink:
                return False
            width = max(c for c, _ in ink) - min(c for c, _ in ink) + 1
            height = max(r for _, r in ink) - min(r for _, r in ink) + 1
            return width > 36 and height > 16

        try:
            wait_until(text_fills_the_box, "the time to fill its box at scale 2")
        except Timeout:
            self.fail_with_screenshot(last[0], "the time is drawn at the size of scale 1")

    def test_without_settings_the_clock_stands_in_the_top_right_corner_at_its_logical_size(self):
        self.addCleanup(self.session.set_scale, PLAIN_OUTPUT, 1)
        self.addCleanup(self.install.end_all)
        self.session.set_scale(PLAIN_OUTPUT, 2)
        self.install.start()
        self.assert_built((SCREEN_WIDTH - MENU_SIDES["Small"], 0), "Small", 2)

    def test_a_change_of_the_outputs_scale_rebuilds_the_clock_within_a_second(self):
        self.addCleanup(self.session.set_scale, SCALED_OUTPUT, 2)
        self.addCleanup(self.install.end_all)
        self.start_at(ON_SCALED, "Small")
        for scale in (1, 2):
            with self.subTest(scale=scale):
                self.session.set_scale(SCALED_OUTPUT, scale)
                self.assert_built(ON_SCALED, "Small", scale, timeout=FOLLOW_SECONDS)

    def test_a_drag_onto_an_output_of_another_scale_rebuilds_the_clock_there(self):
        self.start_at(ON_PLAIN, "Small", scale=1)
        self.drag(self.hub(ON_PLAIN), (ON_SCALED[0] - ON_PLAIN[0], 0))
        self.assert_built(ON_SCALED, "Small", 2)
        self.drag(self.hub(ON_SCALED), (ON_PLAIN[0] - ON_SCALED[0], 0))
        self.assert_built(ON_PLAIN, "Small", 1)

    def test_at_a_fractional_scale_the_picture_keeps_to_two_colours_within_a_pixel_of_the_region(
            self):
        """Sway 1.7 offers no fractional scale to clients: it gives them the next whole scale
        and shrinks their buffers to the output. The clock is built at 2 and shown at 1.5."""
        self.addCleanup(self.session.set_scale, SCALED_OUTPUT, 2)
        self.addCleanup(self.install.end_all)
        self.session.set_scale(SCALED_OUTPUT, 1.5)
        self.install.write_config(config_text(*ON_SCALED))
        self.install.start()
        side = MENU_SIDES["Small"]
        last = []

        def close_to_region():
            rows, times = read_shape_in_time(lambda: self.session.screenshot_at(
                ON_SCALED[0], ON_SCALED[1], ON_SCALED[0] + side, ON_SCALED[1] + side, 1.5))
            last[:] = [rows, None]
            other = [p for row in rows for p in row if not near(p, BLUE)
                     and not near(p, self.background)]
            if other:
                last[1] = f"colours between the clock's and the background's: {other[:6]}"
                return False
            for t in times:
                region = covered(rendered_shape("Small", t, scale="1.5"), len(rows[0]) + 1,
                                 len(rows) + 1)
                wrong = []
                for y, row in enumerate(rows):
                    for x, pixel in enumerate(row):
                        around = [(x + dx, y + dy) in region for dx in (-1, 0, 1)
                                  for dy in (-1, 0, 1)]
                        clock = near(pixel, BLUE)
                        if (clock and not any(around)) or (not clock and all(around)):
                            wrong.append((x, y, pixel))
                if not wrong:
                    return True
                last[1] = f"{len(wrong)} pixels more than a pixel off the region, e.g. {wrong[:6]}"
            return False

        try:
            wait_until(close_to_region, "the clock at scale 1.5")
        except Timeout:
            self.fail_with_screenshot(last[0], last[1])

    def test_double_and_triple_clicks_neither_move_the_clock_nor_stack_menus(self):
        # On the output of scale 1: sway 1.7's pixman renderer leaves pieces of a surface
        # moved across a scaled output on the screen, now and then, and once ended on it.
        self.start_at(ON_PLAIN, "Small", scale=1)
        x, y = self.hub(ON_PLAIN)
        for clicks in (2, 3):
            for _ in range(clicks):
                self.probe.click(x, y)
        self.assert_built(ON_PLAIN, "Small", 1)
        self.assertEqual(self.install.read_config(), config_text(*ON_PLAIN),
                         "a double or triple click moved the clock")
        # The drag after them follows the pointer, and only while the button is down.
        moved = (ON_PLAIN[0] + 200, ON_PLAIN[1] + 100)
        self.drag((x, y), (200, 100))
        self.probe.move_pointer(x, y)
        self.assert_built(moved, "Small", 1)
        # Right of the clock, where only the menu may show.
        beside = (moved[0] + MENU_SIDES["Small"] + 20, self.hub(moved)[1] + 12)

        def menu_shown():
            return not near(self.probe.pixel(*beside), self.background)

        for clicks in (2, 3):
            with self.subTest(right_clicks=clicks):
                # The first press opens a menu, seen before the later presses come; by their
                # event times they make a double or triple click with it all the same.
                with self.session.input_device.events_at_one_moment():
                    self.probe.click(*self.hub(moved), 3)
                    wait_until(menu_shown, "the menu the first right click opens")
                    for _ in range(clicks - 1):
                        self.probe.click(*self.hub(moved), 3)
                # The presses after the first reach the menu the first one opened, which
                # closes or stays as they fall on it; never a second menu.
                for _ in range(2):
                    try:
                        wait_until(menu_shown, "a menu", timeout=1.0)
                    except Timeout:
                        break
                    self.probe.key("Escape")
                    wait_until(lambda: not menu_shown(), "the menu to close")
                else:
                    self.fail("a second menu opened after the first closed")
                self.assert_built(moved, "Small", 1)
        self.choose(moved, "Small", "Size", "Huge")
        self.assert_saved(config_text(*moved, size="Huge"))
        self.assert_built(moved, "Huge", 1)


if __name__ == "__main__":
    unittest.main()
