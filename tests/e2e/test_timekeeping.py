"""The clock keeps time: its shape follows the wall clock second by second."""

import time
import unittest

from clock_test_case import ClockTestCase
from waiting import wait_until

SAMPLING_TIME = 60.0
SAMPLE_SPACING = 2.0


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

    def _shape_unless(self, window, previous):
        shape = tuple(self.probe.shape(window.id))
        return shape if shape != previous else None


if __name__ == "__main__":
    unittest.main()
