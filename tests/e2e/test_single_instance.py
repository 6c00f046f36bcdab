"""Only one clock runs at a time; a copy that finds another ends quietly with exit code 0."""

import glob
import os
import signal
import stat
import tempfile
import unittest

from clock_program import exit_code
from clock_test_case import CLOCK_WINDOW_NAME, ClockTestCase, linux_only
from waiting import wait_until


class SingleInstanceTest(ClockTestCase):
    def test_a_second_copy_ends_by_itself_and_leaves_the_first_untouched(self):
        first, window = self.start_clock()
        self.wait_for_shape(window, "Small")
        second = self.install.start()
        self.assertEqual(exit_code(second), 0)
        self.assertIsNone(first.poll(), "the first copy ended too")
        self.assertEqual(self.clock_windows(), [self.current(window)])
        after = self.current(window)
        self.assertEqual((after.x, after.y, after.width, after.height),
                         (window.x, window.y, window.width, window.height))
        self.assertIsNone(self.install.read_config())

    def test_only_an_unowned_window_titled_exactly_orvelle_blocks_a_start(self):
        titles = [("Orvelle", True), ("orvelle", False), ("Orvelle ", False), ("Orvelle2", False)]
        for title, blocks in titles:
            with self.subTest(title=title):
                other = self.open_titled_window(title)
                try:
                    process = self.install.start()
                    if blocks:
                        self.assertEqual(exit_code(process), 0)
                        self.assertEqual([w for w in self.probe.windows_named(CLOCK_WINDOW_NAME)
                                          if w.id != other.id], [])
                    else:
                        self.wait_for_clock_window(process)
                finally:
                    self.install.end_all()
                    other.close()
                    wait_until(lambda: not self.probe.windows_named(CLOCK_WINDOW_NAME),
                               "the clock window to go")

    @linux_only
    def test_two_copies_started_together_leave_one_clock(self):
        copies = [self.install.start(), self.install.start()]
        ended = wait_until(lambda: [p for p in copies if p.poll() is not None],
                           "one of the two copies to end", timeout=60.0)
        self.assertEqual(len(ended), 1, "both copies ended")
        self.assertEqual(ended[0].returncode, 0)
        self.wait_for_clock_window(next(p for p in copies if p is not ended[0]))
        # One clock window and the one application window that owns it, both named alike.
        self.assertEqual(len(self.clock_windows()), 1)
        self.assertEqual(len(self.probe.windows_named(CLOCK_WINDOW_NAME)), 2)

    def lock_files(self):
        uid = os.geteuid()
        folders = [os.environ.get("XDG_RUNTIME_DIR", ""),
                   os.path.join(tempfile.gettempdir(), f"orvelle-{uid}")]
        name = f"orvelle-{uid}-_{self.session.display.lstrip(':')}.lock"
        return [path for folder in folders if folder
                for path in glob.glob(os.path.join(folder, name))]

    @linux_only
    def test_the_lock_lies_in_a_folder_of_the_users_own_while_the_clock_runs_and_goes_with_it(self):
        uid = os.geteuid()
        process, window = self.start_clock()
        self.wait_for_shape(window, "Small")
        [lock] = self.lock_files()
        folder = os.lstat(os.path.dirname(lock))
        self.assertTrue(stat.S_ISDIR(folder.st_mode))
        self.assertEqual((folder.st_uid, folder.st_mode & 0o022), (uid, 0),
                         f"others may write to the folder of {lock}")
        self.assertEqual(os.lstat(lock).st_mode & 0o777, 0o600)
        self.choose(window, "Close")
        self.assertEqual(exit_code(process), 0)
        self.assertEqual(self.lock_files(), [])

    @linux_only
    def test_a_clock_ended_by_a_signal_ends_as_after_close_and_takes_its_lock_along(self):
        # SIGTERM at log-out or from a service manager, SIGINT from the terminal it was started
        # in, SIGHUP when that terminal closes.
        for ending in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=ending.name):
                process, window = self.start_clock()
                self.wait_for_shape(window, "Small")
                self.assertEqual(len(self.lock_files()), 1)
                process.send_signal(ending)
                self.assertEqual(exit_code(process), 0)
                self.assertEqual(self.lock_files(), [])
                wait_until(lambda: not self.clock_windows(), "the clock window to go")

if __name__ == "__main__":
    unittest.main()
