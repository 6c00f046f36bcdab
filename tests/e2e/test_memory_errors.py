"""A minute of the desktop program under valgrind, with the menu, a size change and Help: no
memory error in our own code. What the X libraries, fontconfig and FLTK do inside themselves is
suppressed by the file beside this one, each entry with its reason."""

import os
import re
import time
import unittest

from clock_program import PLATFORM
from clock_test_case import ClockTestCase
from waiting import slowed_down, wait_until

SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "valgrind.supp")
RUN_SECONDS = 60.0
# Valgrind runs the program many times slower; on a loaded two-core machine a menu or a new
# shape then comes late, and the shape may show a second a few seconds past. Neither is what
# this check looks for.
VALGRIND_SLOWDOWN = 3
VALGRIND_SHAPE_LAG_SECONDS = 5


@unittest.skipUnless(PLATFORM == "linux", "valgrind runs the Linux program only")
class MemoryErrorsTest(ClockTestCase):
    shape_lag_seconds = VALGRIND_SHAPE_LAG_SECONDS

    def test_a_minute_of_the_clock_has_no_memory_errors(self):
        with slowed_down(VALGRIND_SLOWDOWN):
            self._run_a_minute_under_valgrind()

    def _run_a_minute_under_valgrind(self):
        log = os.environ.get("ORVELLE_VALGRIND_LOG") or os.path.join(self.install.folder,
                                                                      "valgrind.log")
        process = self.session.spawn(
            ["valgrind", "--error-exitcode=99", f"--suppressions={SUPPRESSIONS}",
             "--track-origins=yes", "--num-callers=30", f"--log-file={log}",
             self.install.program],
            cwd=self.session.work_dir)
        self.install._processes.append(process)
        started = time.monotonic()
        window = self.wait_for_clock_window(process)

        self.open_menu(*self.twelve_o_clock_point(window))
        self.dismiss_menu()
        self.choose(window, "Size", "Large")
        self.wait_for_shape(window, "Large")
        self.choose(window, "Help")
        try:
            wait_until(lambda: self.other_viewable_windows(window), "the help window to show",
                       timeout=RUN_SECONDS)
        except AssertionError as failure:
            raise AssertionError(f"{failure}; windows: {self.probe.windows()}") from None

        # The clock runs on with its help window open until the minute is over.
        wait_until(lambda: process.poll() is not None or time.monotonic() - started >= RUN_SECONDS,
                   "the minute to pass", timeout=RUN_SECONDS + 30)
        self.assertIsNone(process.poll(), "the clock ended by itself")
        self.choose(window, "Close")
        code = process.wait(timeout=120)
        with open(log) as f:
            report = f.read()
        errors = re.search(r"ERROR SUMMARY: (\d+) errors", report)
        self.assertIsNotNone(errors, report[-2000:])
        self.assertEqual((code, int(errors.group(1))), (0, 0), report)

    def other_viewable_windows(self, window):
        return [w for w in self.probe.windows()
                if w.map_state == "viewable" and not w.override_redirect and w.id != window.id]


if __name__ == "__main__":
    unittest.main()
