"""The X11 clock when its X server goes away under it (a crash, a session ended under its
clients): it ends through the program's one line and status 1, and takes its lock file along."""

import glob
import os
import tempfile
import unittest

from clock_program import ClockInstall, exit_code
from clock_test_case import CLOCK_WINDOW_NAME, linux_only
from waiting import wait_until
from x_probe import XProbe
from x_session import XSession


@linux_only
class LostDisplayTest(unittest.TestCase):
    # The server dies in the test, so each test has a session of its own.

    def setUp(self):
        self.session = XSession()
        self.session.start()
        self.addCleanup(self.session.stop)
        self.install = ClockInstall(self.session)
        self.addCleanup(self.install.remove)

    def lock_files(self):
        uid = os.geteuid()
        folders = [os.environ.get("XDG_RUNTIME_DIR", ""),
                   os.path.join(tempfile.gettempdir(), f"orvelle-{uid}")]
        name = f"orvelle-{uid}-_{self.session.display.lstrip(':')}.lock"
        return [path for folder in folders if folder
                for path in glob.glob(os.path.join(folder, name))]

    def test_a_server_that_dies_ends_the_clock_with_one_line_and_status_one(self):
        process = self.install.start()
        probe = XProbe(self.session)
        wait_until(lambda: probe.windows_named(CLOCK_WINDOW_NAME, viewable=True),
                   "the clock window to show", timeout=60.0)
        self.assertEqual(len(self.lock_files()), 1)
        self.session.kill_server()
        self.assertEqual(exit_code(process, timeout=30.0), 1)
        [log] = self.install.logs()
        self.assertEqual(len(log.splitlines()), 1, log)
        self.assertRegex(
            log, rf'^orvelle: The connection to the X display "{self.session.display}[^"]*" was lost')
        self.assertEqual(self.lock_files(), [])


if __name__ == "__main__":
    unittest.main()
