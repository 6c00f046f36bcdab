"""The native Wayland clock's single-instance lock and its end when the compositor goes, under a
headless sway of each class's own: the lock file lies in the user's runtime folder while the clock
runs and goes with it; something else at the lock's path is reported once and replaced, and still
keeps a second copy away; a compositor that dies ends the clock with one line and status 1."""

import glob
import os
import shutil
import signal
import subprocess
import unittest

from clock_menu import MENU
from clock_program import PROGRAM, ClockInstall, config_text, exit_code
from clock_test_case import BLUE
from expected_shape import rendered_shape
from screen_shape import near
from waiting import wait_until
from wayland_session import SwaySession
from x_probe import XProbe
from x_session import SCREEN_HEIGHT, SCREEN_WIDTH

NATIVE_PROGRAM = os.path.join(os.path.dirname(PROGRAM), "orvelle-wayland")
PLACE = (500, 300)
SIDE = 137


class NativeSession(SwaySession):
    """Sway whose clients reach its Wayland display."""

    def spawn(self, args, **kwargs):
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        return subprocess.Popen(args, env=self.native_env(), start_new_session=True, **kwargs)

    def runtime_dir(self):
        return self.native_env()["XDG_RUNTIME_DIR"]


class NativeInstall(ClockInstall):
    def __init__(self, session):
        super().__init__(session)
        shutil.copy2(NATIVE_PROGRAM, self.folder)


class NativeClockCase(unittest.TestCase):
    def setUp(self):
        self.session = NativeSession()
        self.session.start()
        self.addCleanup(self.session.stop)
        self.install = NativeInstall(self.session)
        self.addCleanup(self.install.remove)
        self.install.write_config(config_text(*PLACE))
        self.probe = XProbe(self.session)
        self.background = self.probe.pixel(SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1)

    def start_shown_clock(self):
        """Starts a copy and waits until the compositor shows its face at its place."""
        process = self.install.start()
        left, top = PLACE

        def shown():
            self.assertIsNone(process.poll(), f"the clock ended: {self.install.logs()}")
            rows = self.session.screenshot(left, top, left + SIDE, top + SIDE)
            return any(BLUE in row for row in rows)

        wait_until(shown, "the native clock to show")
        return process

    def close_clock(self, process):
        """Chooses Close in the clock's menu, opened with a right click on the dial, and waits
        for the copy to end by itself."""
        rects = rendered_shape("Small", "00:00:00")
        left, top, right, bottom = (int(v) for v in rects[0].split())
        x, y = PLACE[0] + (left + right) // 2, PLACE[1] + (top + bottom) // 2
        self.probe.click(x, y, 3)
        # The menu opens below and right of the pointer, over the clock or beside it.
        wait_until(lambda: not any(near(self.probe.pixel(x + 30, y + 12), c)
                                   for c in (BLUE, self.background)), "the menu to open")
        index = [caption for caption, _ in MENU].index("Close")
        self.probe.key(*["Down"] * (index + 1), "Return")
        self.assertEqual(exit_code(process), 0)

    def lock_files(self):
        return glob.glob(os.path.join(self.session.runtime_dir(), "orvelle-*.lock"))


class LockOfTheNativeClock(NativeClockCase):

    def test_the_lock_lies_in_the_runtime_folder_while_the_clock_runs_and_goes_with_it(self):
        self.assertEqual(self.lock_files(), [])
        process = self.start_shown_clock()
        locks = self.lock_files()
        self.assertEqual(len(locks), 1, locks)
        status = os.lstat(locks[0])
        self.assertEqual((status.st_uid, status.st_mode & 0o777), (os.geteuid(), 0o600))
        self.close_clock(process)
        self.assertEqual(self.lock_files(), [])
        self.assertEqual(self.install.logs(), [""])

    def test_a_clock_ended_by_sigterm_ends_as_after_close_and_takes_its_lock_along(self):
        process = self.start_shown_clock()
        self.assertEqual(len(self.lock_files()), 1)
        process.send_signal(signal.SIGTERM)
        self.assertEqual(exit_code(process), 0)
        self.assertEqual(self.lock_files(), [])
        self.assertEqual(self.install.logs(), [""])

    def test_a_link_at_the_locks_path_is_reported_once_and_a_second_copy_still_ends(self):
        process = self.start_shown_clock()
        [lock] = self.lock_files()
        self.close_clock(process)
        target = os.path.join(self.session.work_dir, "somebody-elses-file")
        with open(target, "w"):
            pass
        # Whatever the closed copy left there (its own check is the test above) makes way.
        if os.path.lexists(lock):
            os.unlink(lock)
        os.symlink(target, lock)
        first = self.start_shown_clock()
        second = self.install.start()
        self.assertEqual(exit_code(second), 0, "a second copy did not end by itself")
        self.assertIsNone(first.poll(), "the first copy ended")
        logs = self.install.logs()
        self.assertEqual(logs[2], "")
        self.assertEqual(len(logs[1].splitlines()), 1, logs[1])
        self.assertIn(lock, logs[1])
        self.assertIn("link", logs[1])
        self.assertTrue(os.path.isfile(target) and os.path.getsize(target) == 0,
                        "the link's target was written to")
        self.assertFalse(os.path.islink(lock))


class LostCompositor(NativeClockCase):

    def test_a_compositor_that_dies_ends_the_clock_with_one_line_and_status_one(self):
        process = self.start_shown_clock()
        self.session.kill_compositor()
        self.assertEqual(exit_code(process, timeout=30.0), 1)
        [log] = self.install.logs()
        self.assertEqual(len(log.splitlines()), 1, log)
        self.assertRegex(log, r"^orvelle: The connection to the Wayland display \".*\" was lost")


if __name__ == "__main__":
    unittest.main()
