"""Several monitors on one X screen (RandR 1.5 monitors, as `xrandr --setmonitor` makes them):
where the clock starts, and where it goes when a monitor is taken away while it runs."""

import unittest

from clock_program import config_text
from clock_test_case import ClockTestCase, linux_only
from waiting import wait_until
from x_session import XSession

SMALL = 137
# Left to right: a monitor at 0,0 that is not the primary, the primary, and one right of it.
MONITORS = [("LEFT", 1000, 1080, 0), ("*MIDDLE", 1200, 1080, 1000), ("RIGHT", 1000, 900, 2200)]
SCREEN = (3200, 1080)
PRIMARY_RIGHT_EDGE = 2200


class MonitorSession(XSession):
    screen_size = SCREEN


def set_monitor(session, name, width, height, left):
    # The millimetres only need to be there; the first monitor takes the server's one output.
    outputs = "screen" if left == 0 else "none"
    session.run(["xrandr", "--setmonitor", name, f"{width}/{width // 4}x{height}/{height // 4}"
                 f"+{left}+0", outputs])


# Wine takes its monitors from RandR's outputs and CRTCs, not from the monitors that
# `xrandr --setmonitor` names; the Windows backend's monitors are checked by its unit tests.
@linux_only
class MonitorsTest(ClockTestCase):
    @classmethod
    def make_session(cls):
        return MonitorSession()

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        for monitor in MONITORS:
            set_monitor(cls.session, *monitor)
        listed = cls.session.run(["xrandr", "--listmonitors"])
        assert "Monitors: 3" in listed, listed

    def assert_starts_at(self, config, place):
        _, window = self.start_clock(config)
        self.assertEqual((window.x, window.y), place)
        return window

    def test_a_fresh_clock_starts_at_the_primarys_top_right_corner(self):
        self.assert_starts_at(None, (PRIMARY_RIGHT_EDGE - SMALL, 0))

    def test_a_clock_saved_on_the_monitor_left_of_the_primary_starts_there(self):
        self.assert_starts_at(config_text(100, 200), (100, 200))

    def test_a_clock_saved_on_the_primary_starts_there(self):
        self.assert_starts_at(config_text(1500, 300), (1500, 300))

    def test_a_clock_saved_on_the_right_monitor_starts_there(self):
        self.assert_starts_at(config_text(2600, 400), (2600, 400))

    # The screen's corner below the right monitor, which is shorter, belongs to no monitor.
    def test_a_clock_saved_on_no_monitor_starts_at_the_default_place(self):
        self.assert_starts_at(config_text(2600, 920), (PRIMARY_RIGHT_EDGE - SMALL, 0))

    def test_a_removed_monitor_brings_the_clock_back_and_the_next_command_saves_it(self):
        window = self.assert_starts_at(config_text(2600, 400), (2600, 400))
        self.addCleanup(self._restore_right_monitor)
        self.session.run(["xrandr", "--delmonitor", "RIGHT"])
        place = (PRIMARY_RIGHT_EDGE - SMALL, 400)
        wait_until(lambda: (self.current(window).x, self.current(window).y) == place,
                   f"the clock to come back to {place}", timeout=1.5)
        self.assertEqual(self.install.read_config(), config_text(2600, 400))
        self.choose(window, "Style", "Show time")
        wait_until(lambda: self.install.read_config() == config_text(*place, show_time=1),
                   "the place it came back to to be saved")

    def _restore_right_monitor(self):
        set_monitor(self.session, *MONITORS[2])


if __name__ == "__main__":
    unittest.main()
