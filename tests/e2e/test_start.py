"""A fresh start: where the clock appears, how it looks, and how it sits among other windows."""

import unittest

from clock_test_case import BLUE, ClockTestCase, linux_only
from x_probe import OurWindow
from waiting import wait_until


class FreshStartTest(ClockTestCase):
    def test_a_fresh_clock_is_small_blue_and_in_the_top_right_corner(self):
        _, window = self.start_clock()
        self.assertEqual((window.x, window.y, window.width, window.height),
                         (1024 - 137, 0, 137, 137))
        self.wait_for_shape(window, "Small")
        self.assert_shape_is_the_clocks(window, "Small")
        self.wait_for_pixel(*self.twelve_o_clock_point(window), BLUE, "the clock painted blue")

    def test_starting_writes_no_config_file(self):
        _, window = self.start_clock()
        self.wait_for_shape(window, "Small")
        self.assertIsNone(self.install.read_config())

    def test_a_window_mapped_after_the_clock_does_not_cover_it(self):
        _, window = self.start_clock()
        self.wait_for_shape(window, "Small")
        mark = self.twelve_o_clock_point(window)
        cut_away = self.cut_away_point(window)
        other = OurWindow(self.session, "Other", (700, 0, 324, 300), "00FF00")
        self.addCleanup(other.close)
        # Our window shows through the clock's cut-away parts, so it is mapped and painted
        # there; the mark, on the clock's visible part, stays the clock's.
        self.wait_for_pixel(*cut_away, "00FF00", "the other window to show beneath the clock")
        self.assertEqual(self.probe.pixel(*mark), BLUE)

    @linux_only
    def test_the_clock_is_always_on_top_and_off_the_taskbar_and_pager(self):
        _, window = self.start_clock()
        expected = {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR",
                    "_NET_WM_STATE_SKIP_PAGER"}
        wait_until(lambda: expected <= self.probe.net_wm_state(window.id),
                   f"the clock window's state to hold {sorted(expected)}")


if __name__ == "__main__":
    unittest.main()
