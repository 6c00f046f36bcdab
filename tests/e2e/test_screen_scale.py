"""On a scaled screen the clock is its menu size times the screen's scale (Xft.dpi / 96 on X11,
the desktop's DPI / 96 on Windows), built from its outlines as the renderer builds it at that
scale, and on X11 it follows a change of the scale while it runs."""

import os
import unittest

from clock_program import LAUNCHER, PLATFORM, config_text
from clock_test_case import ClockTestCase, linux_only
from expected_shape import matching_time, read_shape_in_time
from waiting import wait_until

MENU_SIDES = {"Tiny": 100, "Small": 137, "Medium": 174, "Large": 213, "Huge": 250}


class ScaledClockTestCase(ClockTestCase):
    def shape_at_scale(self, window, size, scale, time_box):
        shape, times = read_shape_in_time(lambda: self.probe.shape(window.id))
        return matching_time(shape, times, size, True, time_box, scale)

    def assert_scaled_clock(self, window, size, scale, side, time_box=False):
        self.assertEqual((window.width, window.height), (side, side))
        wait_until(lambda: self.shape_at_scale(window, size, scale, time_box),
                   f"the shape of the {size} clock at --scale {scale}")


@linux_only
class ScreenScaleTest(ScaledClockTestCase):
    def setUp(self):
        super().setUp()
        self.addCleanup(self.session.run, ["xprop", "-root", "-remove", "RESOURCE_MANAGER"])

    def set_xft_dpi(self, dpi):
        """As a desktop sets it: merged into the resource database on the root window."""
        resources = os.path.join(self.install.folder, "resources")
        with open(resources, "w") as f:
            f.write(f"Xft.dpi: {dpi}\n")
        self.session.run(["xrdb", "-nocpp", "-merge", resources])

    def test_clock_at_200_and_150_percent_is_the_renderers_at_that_scale(self):
        for dpi, scale, size, side, time_box in ((192, "2", "Small", 274, False),
                                                 (144, "1.5", "Medium", 261, True)):
            with self.subTest(dpi=dpi):
                self.set_xft_dpi(dpi)
                process, window = self.start_clock(
                    config_text(300, 200, size=size, show_time=int(time_box)))
                self.assertEqual((window.x, window.y), (300, 200))
                self.assert_scaled_clock(window, size, scale, side, time_box)
                self.install.end_all()
                wait_until(lambda: not self.clock_windows(), "the clock to end")

    def test_change_of_xft_dpi_while_running_rebuilds_the_clock_within_a_second(self):
        self.set_xft_dpi(96)
        _, window = self.start_clock(config_text(300, 200, size="Small"))
        self.assertEqual(window.width, MENU_SIDES["Small"])
        self.set_xft_dpi(192)
        grown = wait_until(lambda: (lambda now: now if now.width == 274 else None)(
            self.current(window)), "the clock to grow to 274 pixels", timeout=1.0)
        self.assertEqual((grown.x, grown.y, grown.height), (300, 200, 274))
        self.assert_scaled_clock(grown, "Small", "2", 274)
        self.set_xft_dpi(96)
        wait_until(lambda: self.current(window).width == 137, "the clock to shrink back",
                   timeout=1.0)
        self.assertEqual(self.install.read_config(), config_text(300, 200, size="Small"))

    def test_menu_items_are_about_twice_as_tall_at_192_dpi(self):
        heights = {}
        for dpi in (96, 192):
            self.set_xft_dpi(dpi)
            _, window = self.start_clock(config_text(300, 200, size="Small"))
            menu = self.open_menu(*self.twelve_o_clock_point(window))
            heights[dpi] = menu.height
            self.dismiss_menu()
            self.install.end_all()
            wait_until(lambda: not self.clock_windows(), "the clock to end")
        self.assertGreaterEqual(heights[192], 1.7 * heights[96], heights)
        self.assertLessEqual(heights[192], 2.2 * heights[96], heights)


@unittest.skipUnless(PLATFORM == "windows", "holds for the Win32 backend only")
class WindowsScreenScaleTest(ScaledClockTestCase):
    DESKTOP_KEY = r"HKCU\Control Panel\Desktop"

    def setUp(self):
        super().setUp()
        # The desktop's DPI as the display settings set it, read by each program as it starts.
        self.registry(["add", self.DESKTOP_KEY, "/v", "LogPixels", "/t", "REG_DWORD", "/d", "192",
                       "/f"])
        self.addCleanup(self.registry, ["delete", self.DESKTOP_KEY, "/v", "LogPixels", "/f"])

    def registry(self, args):
        self.session.run([*LAUNCHER, "reg", *args])

    def test_small_clock_at_192_dpi_is_the_renderers_at_scale_2(self):
        _, window = self.start_clock(config_text(300, 200, size="Small"))
        self.assertEqual((window.x, window.y), (300, 200))
        self.assert_scaled_clock(window, "Small", "2", 274)
