"""The place the user chose is the one saved: where a drag drops the clock, and where the window
manager keeps it after a change of size."""

import os
import unittest

from clock_program import config_text, exit_code
from clock_test_case import ClockTestCase
from dialogs import message_boxes
from waiting import wait_until
from x_session import SCREEN_WIDTH

SMALL = 137
HUGE = 250


class DroppedPlaceTest(ClockTestCase):
    def test_a_dropped_clock_starts_where_it_was_dropped(self):
        process, window = self.start_clock(config_text(300, 200))
        self.wait_for_shape(window, "Small")
        x, y = self.twelve_o_clock_point(window)
        dropped = self.drag(window, x, y, -120, 90)
        place = (dropped.x, dropped.y)
        wait_until(lambda: self.install.read_config() == config_text(*place),
                   f"the drop at {place} to be saved")
        self.choose(dropped, "Close")
        self.assertEqual(exit_code(process), 0)
        wait_until(lambda: not self.clock_windows(), "the closed clock to go")
        _, again = self.start_clock()
        self.assertEqual((again.x, again.y), place)

    def test_a_failed_save_after_a_drop_is_reported_once(self):
        original = config_text(300, 200)
        self.install.write_config(original)
        os.chmod(self.install.config_path, 0o444)
        _, window = self.start_clock()
        self.wait_for_shape(window, "Small")
        x, y = self.twelve_o_clock_point(window)
        dropped = self.drag(window, x, y, -120, 90)
        box = self.wait_for_message_box()
        self.assertTrue(box.shows_text())
        box.dismiss()
        # The menu opens only once the clock has handled all that came before it: a second box
        # for the same drop would be up by then.
        self.open_menu(*self.twelve_o_clock_point(dropped))
        self.dismiss_menu()
        self.assertEqual(message_boxes(self.probe), [])
        self.assertEqual(self.install.read_config(), original)

    # Openbox keeps the grown window on the screen, so it stands left of where it was asked to.
    def test_huge_chosen_at_the_top_right_corner_saves_the_place_shown(self):
        _, window = self.start_clock()
        self.assertEqual((window.x, window.y), (SCREEN_WIDTH - SMALL, 0))
        self.wait_for_shape(window, "Small")
        self.choose(window, "Size", "Huge")
        wait_until(lambda: self.current(window).width == HUGE, "the clock to grow")
        wait_until(lambda: self.install.read_config() is not None, "the size to be saved")
        shown = self.current(window)
        self.assertEqual(self.install.read_config(), config_text(shown.x, shown.y, size="Huge"))


if __name__ == "__main__":
    unittest.main()
