"""The clock keeps time: its shape follows the wall clock second by second."""

import math
import os
import tempfile
import time
import unittest

from clock_program import config_text
from clock_test_case import ClockTestCase, linux_only
from expected_shape import matching_time, rendered_shape
from waiting import wait_until

SAMPLING_TIME = 60.0
SAMPLE_SPACING = 2.0
ZONES = "/usr/share/zoneinfo/Etc/"
# Zones of fixed offsets, eight hours apart (their names count the other way round).
FIRST_ZONE, FIRST_OFFSET = "GMT-3", 3 * 3600
SECOND_ZONE, SECOND_OFFSET = "GMT+5", -5 * 3600
# The tick that reads the new zone comes within a second; reading the shape takes a moment.
ZONE_CHANGE_SHOWN_WITHIN = 2.0
# The ticks after the start that rebuild the shape whatever the time, a second apart.
WARM_UP_TICKS = 3


def times_in_zone(before, after, offset):
    """The times of day from the second before `before` up to that of `after`, in a zone
    `offset` seconds east of UTC: the shape may still show the previous second."""
    return [time.strftime("%H:%M:%S", time.gmtime(t + offset))
            for t in range(math.floor(before) - 1, math.floor(after) + 1)]


def turn_link(link, target):
    """Points `link` at `target` in one step, as the system's tools change the zone."""
    os.symlink(target, link + ".new")
    os.replace(link + ".new", link)


class TimekeepingTest(ClockTestCase):
    def test_the_shape_follows_the_time_for_a_minute(self):
        _, window = self.start_clock()
        self.wait_for_shape(window, "Small")
        end = time.monotonic() + SAMPLING_TIME
        samples = []
        while time.monotonic() < end:
            # A new sample once the hand has moved on from the last one, a couple of seconds on.
            previous = samples[-1] if samples else None
            not_before = time.monotonic() + SAMPLE_SPACING
            shape = wait_until(lambda: time.monotonic() >= not_before and
                               self._shape_unless(window, previous),
                               "the second hand to move on")
            samples.append(shape)
            self.assert_shape_is_the_clocks(window, "Small")
        self.assertGreaterEqual(len(set(samples)), 15)

    @linux_only
    def test_a_zone_changed_while_running_shows_at_the_next_tick(self):
        self._check_zone_change_shows(seconds=True)

    @linux_only
    def test_a_zone_changed_while_running_shows_at_once_without_the_second_hand(self):
        # Without the second hand the clock looks at the time once a minute; the new zone must
        # not wait for that.
        self._check_zone_change_shows(seconds=False)

    def _check_zone_change_shows(self, seconds):
        folder = tempfile.mkdtemp(prefix="zone-", dir=self.session.work_dir)
        link = os.path.join(folder, "localtime")
        os.symlink(ZONES + FIRST_ZONE, link)
        self._set_clock_environment("TZ", ":" + link)
        _, window = self.start_clock(config_text(100, 100, show_seconds=int(seconds)))
        wait_until(lambda: self._shows_zone(window, FIRST_OFFSET, seconds),
                   f"the clock to show the time of {FIRST_ZONE}")
        if not seconds:
            self._wait_until_the_clock_looks_once_a_minute()
        # The shapes to expect are rendered beforehand, so the wait below is the clock's alone.
        now = time.time()
        for hhmmss in times_in_zone(now, now + ZONE_CHANGE_SHOWN_WITHIN + 1, SECOND_OFFSET):
            rendered_shape("Small", hhmmss, seconds, False)
        turn_link(link, ZONES + SECOND_ZONE)
        wait_until(lambda: self._shows_zone(window, SECOND_OFFSET, seconds),
                   f"the clock to show the time of {SECOND_ZONE}",
                   timeout=ZONE_CHANGE_SHOWN_WITHIN)

    def _wait_until_the_clock_looks_once_a_minute(self):
        """Past the first ticks, which rebuild the shape whatever the time, and far enough from
        the next whole minute that its tick cannot show the new zone in the clock's place."""
        time.sleep(WARM_UP_TICKS + 1)
        into_minute = time.time() % 60
        if into_minute > 60 - (ZONE_CHANGE_SHOWN_WITHIN + 3):
            time.sleep(60 - into_minute + 1)

    def _set_clock_environment(self, name, value):
        """Gives the clocks this test starts `name`=`value` in their environment."""
        environment = self.session.env
        previous = environment.get(name)
        environment[name] = value
        self.addCleanup(lambda: environment.pop(name) if previous is None
                        else environment.__setitem__(name, previous))

    def _shows_zone(self, window, offset, seconds):
        before = time.time()
        shape = tuple(self.probe.shape(window.id))
        after = time.time()
        return matching_time(shape, times_in_zone(before, after, offset), "Small", seconds)

    def _shape_unless(self, window, previous):
        shape = tuple(self.probe.shape(window.id))
        return shape if shape != previous else None


if __name__ == "__main__":
    unittest.main()
