"""The mouse on the clock: a left drag moves it, and its cut-away parts let presses through."""

import unittest

from clock_program import config_text
from clock_test_case import ClockTestCase
from waiting import wait_until
from x_probe import OurWindow


class MouseTest(ClockTestCase):
    def test_a_left_drag_moves_the_clock_and_a_later_size_change_saves_the_place(self):
        _, window = self.start_clock()
        self.wait_for_shape(window, "Small")
        x, y = self.twelve_o_clock_point(window)
        moved = self.drag(window, x, y, -300, 200)
        self.assertEqual(self._at(window, moved.x, moved.y), moved, "the clock moved on")
        self.wait_for_shape(moved, "Small")
        self.choose(moved, "Size", "Small")
        wait_until(lambda: self.install.read_config() == config_text(moved.x, moved.y),
                   "the new place in ov.cnf")

    def test_a_press_on_a_cut_away_part_reaches_the_window_beneath(self):
        _, window = self.start_clock()
        self.wait_for_shape(window, "Small")
        beneath = OurWindow(self.session, "Beneath", (700, 0, 324, 300), "00FF00")
        self.addCleanup(beneath.close)
        x, y = self.cut_away_point(window)
        self.wait_for_pixel(x, y, "00FF00", "our window to show through the clock")
        for button in (1, 3):
            with self.subTest(button=button):
                menus_before = {w.id for w in self.probe.popups()}
                self.probe.click(x, y, button)
                self.assertEqual(beneath.wait_for_press(), (button, x - 700, y))
                self.assertEqual({w.id for w in self.probe.popups()}, menus_before)
                after = self.current(window)
                self.assertEqual((after.x, after.y), (window.x, window.y))

    def _at(self, window, x, y):
        now = self.current(window)
        return now if (now.x, now.y) == (x, y) else None


if __name__ == "__main__":
    unittest.main()
