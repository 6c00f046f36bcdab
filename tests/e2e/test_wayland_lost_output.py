"""The native Wayland clock on the second of two outputs of a nested sway, that output closed while
the left button holds the clock (a press, a drag): the clock shows again, wholly on the output that
remains, answers its menu, keeps its one copy, and says nothing on standard error."""

import time
import unittest

from clock_program import config_text, exit_code
from clock_test_case import BLUE
from expected_shape import rendered_shape
from nested_sway_session import NestedSwaySession
from screen_shape import near
from test_wayland_native import NativeClockCase, NativeSession
from waiting import wait_until
from x_probe import XProbe
from x_session import SCREEN_HEIGHT, SCREEN_WIDTH

# On the second output, well inside it.
PLACE = (SCREEN_WIDTH + 300, 200)


class NestedNativeSession(NativeSession, NestedSwaySession):
    """Nested sway whose clients get its Wayland display as well as XWayland's."""


class LostOutputUnderHeldButton(NativeClockCase):
    outputs = 2

    @classmethod
    def setUpClass(cls):
        """Each test closes an output: it starts a session of its own."""

    def setUp(self):
        self.session = NestedNativeSession(self.outputs)
        self.session.start()
        self.addCleanup(self.session.stop)
        self.probe = XProbe(self.session)
        self.background = self.probe.pixel(SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1)
        super().setUp()
        self.install.write_config(config_text(*PLACE))
        self.clock = self.install.start()
        self.assert_shown(PLACE, "Small")

    def test_a_press_held_on_the_clock_while_its_output_goes(self):
        self.probe.press(*self.twelve_o_clock_point(PLACE, "Small"))
        try:
            self.close_second_output()
            self.assert_shown_on_first_output()
        finally:
            self.probe.release()
        self.check_clock_answers()

    def test_a_drag_on_its_way_while_its_output_goes(self):
        x, y = self.twelve_o_clock_point(PLACE, "Small")
        self.probe.press(x, y)
        try:
            for step in range(1, 6):
                self.probe.move_pointer(x + 20 * step, y + 10 * step)
                time.sleep(0.03)
            self.close_second_output()
            self.assert_shown_on_first_output()
        finally:
            self.probe.release()
        self.check_clock_answers()

    def close_second_output(self):
        self.session.close_output(2)
        self.outputs = 1
        wait_until(lambda: self.session.output_names() == ["X11-1"], "the output to go")

    def assert_shown_on_first_output(self):
        """The clock's face shows on what remains of the screen, and there its whole shape."""
        place = wait_until(self.clock_place, "the clock to show on the first output")
        self.shown_place = place
        self.assert_shown(place, "Small")

    def menu_shown(self):
        """Whether anything but the clock and the desktop shows: the menu, which opens on
        whichever side of the pointer the screen has room for it."""
        rows = self.session.screenshot(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT)
        return any(pixel != BLUE and not near(pixel, self.background)
                   for row in rows for pixel in row)

    def clock_place(self):
        """Where the screen shows the clock's face: the corner of the square its dial touches
        at the left and the top."""
        rows = self.session.screenshot(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT)
        face = [(x, y) for y, row in enumerate(rows) for x, pixel in enumerate(row)
                if pixel == BLUE]
        if not face:
            return None
        shape = [[int(v) for v in line.split()] for line in rendered_shape("Small", "00:00:00")]
        return (min(x for x, _ in face) - min(r[0] for r in shape),
                min(y for _, y in face) - min(r[1] for r in shape))

    def check_clock_answers(self):
        """Its menu opens and closes, a second `orvelle` ends at once leaving it running, and
        nothing was said on standard error."""
        self.assert_shown(self.shown_place, "Small")
        x, y = self.twelve_o_clock_point(self.shown_place, "Small")
        self.probe.click(x, y, 3)
        wait_until(self.menu_shown, "the menu to open")
        self.probe.key("Escape")
        wait_until(lambda: not self.menu_shown(), "the menu to close")
        second = self.install.start()
        self.assertEqual(exit_code(second), 0, "a second copy did not end by itself")
        self.assertIsNone(self.clock.poll(), "the clock ended")
        self.assertEqual(self.install.logs(), ["", ""])


if __name__ == "__main__":
    unittest.main()
