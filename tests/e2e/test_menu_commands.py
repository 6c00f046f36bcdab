"""The popup menu and its commands, each seen from outside: shape, pixels and the settings file."""

import unittest

from clock_program import config_text, exit_code
from clock_test_case import BLUE, WHITE, ClockTestCase
from waiting import wait_until

# Away from the screen's edges, so that even the largest clock fits where it grows.
PLACED = config_text(100, 100)


class MenuCommandsTest(ClockTestCase):
    def test_a_right_press_opens_the_menu_at_the_press_point(self):
        _, window = self.start_clock(PLACED)
        x, y = self.twelve_o_clock_point(window)
        menu = self.open_menu(x, y)
        self.assertLessEqual(abs(menu.x - x), 3, f"menu at {menu.x},{menu.y}, press at {x},{y}")
        self.assertLessEqual(abs(menu.y - y), 3, f"menu at {menu.x},{menu.y}, press at {x},{y}")
        self.dismiss_menu()

    def test_huge_grows_the_clock_from_its_corner_and_saves(self):
        _, window = self.start_clock(PLACED)
        self.choose(window, "Size", "Huge")
        grown = wait_until(lambda: self._sized(window, 250), "the clock to grow to 250 pixels")
        self.assertEqual((grown.x, grown.y), (window.x, window.y))
        self.wait_for_shape(grown, "Huge")
        self.assertEqual(self.install.read_config(), config_text(100, 100, size="Huge"))

    def test_large_in_the_top_right_corner_grows_from_that_corner_and_saves_it(self):
        screen_width, _ = self.session.screen_size
        _, window = self.start_clock(config_text(screen_width - 137, 0))
        self.choose(window, "Size", "Large")
        grown = wait_until(lambda: self._sized(window, 213), "the clock to grow to 213 pixels")
        self.assertEqual((grown.x, grown.y), (screen_width - 213, 0))
        self.wait_for_shape(grown, "Large")
        self.assertEqual(self.install.read_config(),
                         config_text(screen_width - 213, 0, size="Large"))

    def test_show_time_adds_the_time_box_and_shows_the_time_in_white(self):
        _, window = self.start_clock(PLACED)
        self.choose(window, "Style", "Show time")
        self.wait_for_shape(window, "Small", time_box=True)
        self.assertEqual(self.install.read_config(), config_text(100, 100, show_time=1))
        # The box is 36 by 16 pixels about the centre, 68 at this size.
        left, top = window.x + 68 - 18, window.y + 68 - 8
        wait_until(lambda: any(WHITE in row for row in
                               self.probe.pixels(left, top, left + 36, top + 16)),
                   "white time digits in the box")

    def test_hiding_the_seconds_removes_the_second_hand(self):
        _, window = self.start_clock(PLACED)
        self.choose(window, "Style", "Show seconds")
        self.wait_for_shape(window, "Small", seconds=False)
        self.assertEqual(self.install.read_config(), config_text(100, 100, show_seconds=0))

    def test_an_accepted_clock_color_repaints_the_face_and_is_saved(self):
        _, window = self.start_clock(PLACED)
        mark = self.twelve_o_clock_point(window)
        self.wait_for_pixel(*mark, BLUE, "the blue face")
        self.choose(window, "Color", "Set clock color")
        self.pick_color("FF8000", accept=True)
        self.wait_for_pixel(*mark, "FF8000", "the face in the new colour")
        # Saved as a Windows colour: blue in the high byte, red in the low one. The face may
        # show the colour before the file is written.
        saved = config_text(100, 100, clock_color=0x0080FF)
        wait_until(lambda: self.install.read_config() == saved, "the new colour in ov.cnf")

    def test_a_cancelled_clock_color_changes_nothing(self):
        _, window = self.start_clock(PLACED)
        mark = self.twelve_o_clock_point(window)
        self.choose(window, "Color", "Set clock color")
        self.pick_color("FF8000", accept=False)
        # The menu covered the mark: it shows again once the clock has repainted there.
        self.wait_for_pixel(*mark, BLUE, "the face repainted in its old colour")
        self.assertEqual(self.install.read_config(), PLACED)

    def test_close_ends_the_program_without_writing(self):
        for config in (None, PLACED):
            with self.subTest(config_file=config is not None):
                process, window = self.start_clock(config)
                self.choose(window, "Close")
                self.assertEqual(exit_code(process), 0)
                self.assertEqual(self.install.read_config(), config)

    def _sized(self, window, size):
        now = self.current(window)
        return now if (now.width, now.height) == (size, size) else None


if __name__ == "__main__":
    unittest.main()
