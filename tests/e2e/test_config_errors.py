"""Failures of the settings file reach the user in a message box, and the clock runs on."""

import contextlib
import fcntl
import glob
import os
import shutil
import stat
import subprocess
import tempfile
import unittest

from clock_program import CONFIG_HEADER, LAUNCHER, PLATFORM, config_text
from clock_test_case import ClockTestCase
from dialogs import message_boxes, overlap
from waiting import wait_until
from x_probe import TITLED_WINDOW


# Holds a file open without sharing until its standard input closes; built beside the program
# that opens a titled window.
FILE_HOLDER = os.path.join(os.path.dirname(TITLED_WINDOW), "orvelle-file-holder.exe")


@contextlib.contextmanager
def held_by_another_program(session, path):
    """The file locked by another program meanwhile: an flock on Linux, as an editor or a second
    clock of the user takes it, an open without sharing on Windows ("I/O error 32")."""
    if PLATFORM == "linux":
        with open(path, "rb") as held:
            fcntl.flock(held, fcntl.LOCK_EX)
            yield
        return
    holder = session.spawn([*LAUNCHER, FILE_HOLDER, "Z:" + path.replace("/", "\\")],
                           stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    try:
        if holder.stdout.readline().strip() != b"held":
            raise AssertionError(f"{FILE_HOLDER} could not hold {path}")
        yield
    finally:
        holder.stdin.close()
        holder.wait(timeout=60)
        holder.stdout.close()


def read_bytes(path):
    """The file's bytes, or None when there is no file."""
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def windows_users_own_file():
    """%APPDATA%\\Orvelle\\ov.cnf of the user Wine runs the program as, seen from Linux."""
    prefix = os.environ.get("WINEPREFIX", os.path.expanduser("~/.wine"))
    folders = [folder for folder in glob.glob(os.path.join(prefix, "drive_c", "users", "*",
                                                            "AppData", "Roaming"))
               if os.path.basename(os.path.dirname(os.path.dirname(folder))) != "Public"]
    return os.path.join(folders[0], "Orvelle", "ov.cnf") if len(folders) == 1 else None


class ConfigErrorsTest(ClockTestCase):
    def test_a_bad_number_is_reported_and_the_clock_runs_on(self):
        self.install.write_config(
            f"{CONFIG_HEADER}\r\nOffX 10\r\nOffY abc\r\nSize Huge\r\n".encode("ascii"))
        process = self.install.start()
        box = self.wait_for_message_box()
        # The text itself ("'abc' is not a valid integer value.") is drawn, not readable here.
        self.assertTrue(box.shows_text())
        box.dismiss()
        window = self.wait_for_clock_window(process)
        # The line before the bad one stays applied, the ones after it are not read.
        self.assertEqual((window.x, window.y, window.width), (10, 0, 137))
        self.assert_clock_ticks(window, "Small")

    def test_a_read_only_file_is_reported_on_saving_and_keeps_its_contents(self):
        original = config_text(100, 100)
        self.install.write_config(original)
        os.chmod(self.install.config_path, 0o444)
        _, window = self.start_clock()
        self.choose(window, "Size", "Huge")
        box = self.wait_for_message_box()
        self.assertTrue(box.shows_text())
        box.dismiss()
        self.assertEqual(self.install.read_config(), original)
        self.assertEqual(stat.S_IMODE(os.stat(self.install.config_path).st_mode), 0o444)

    def test_the_box_of_a_failed_save_stands_above_the_clock_and_beside_it(self):
        # A clock in the middle of the screen, where a centred box would cover it.
        self.install.write_config(config_text(440, 320))
        os.chmod(self.install.config_path, 0o444)
        _, window = self.start_clock()
        self.choose(window, "Style", "Show seconds")
        box = self.wait_for_message_box()
        clock = self.current(window)
        self.assertFalse(overlap(box.window, clock),
                         f"the box {box.window} covers the clock {clock}")
        stack = [w.id for w in self.probe.windows()]
        self.assertGreater(stack.index(box.window.id), stack.index(clock.id),
                           "the box is stacked beneath the clock")
        box.dismiss()

    def test_a_file_held_at_start_is_kept_by_the_first_save(self):
        original = config_text(100, 100, size="Huge")
        self.install.write_config(original)
        with held_by_another_program(self.session, self.install.config_path):
            process = self.install.start()
            box = self.wait_for_message_box()
            self.assertTrue(box.shows_text())
            box.dismiss()
            window = self.wait_for_clock_window(process)
        self.choose(window, "Size", "Tiny")
        wait_until(lambda: (self.install.read_config() or b"").endswith(b"Size Tiny\r\n"),
                   "the save of the new size")
        with open(self.install.config_path + ".old", "rb") as kept:
            self.assertEqual(kept.read(), original)
        if PLATFORM == "linux":
            wait_until(lambda: "ov.cnf.old" in self.install.logs()[0],
                       "the line about the kept file")
        else:
            # A Windows program has no terminal: the news comes in a box, beside the clock.
            box = self.wait_for_message_box()
            self.assertTrue(box.shows_text())
            self.assertFalse(overlap(box.window, self.current(window)), "the box covers the clock")
            box.dismiss()
        # Said once: the next save says nothing more.
        self.choose(window, "Size", "Small")
        wait_until(lambda: self.install.read_config().endswith(b"Size Small\r\n"),
                   "the save of the next size")
        self.assertEqual(message_boxes(self.probe), [])
        if PLATFORM == "linux":
            self.assertEqual(self.install.logs()[0].count("ov.cnf.old"), 1)

    def test_lines_after_an_empty_line_are_kept_by_the_first_save(self):
        original = (f"{CONFIG_HEADER}\r\nOffX 100\r\nOffY 100\r\n\r\nClockColor 255\r\n"
                    "Size Huge\r\n").encode("ascii")
        self.install.write_config(original)
        _, window = self.start_clock()
        # The empty line ends what the start reads: the size after it is not applied.
        self.assertEqual((window.x, window.y, window.width), (100, 100, 137))
        self.choose(window, "Size", "Tiny")
        wait_until(lambda: (self.install.read_config() or b"").endswith(b"Size Tiny\r\n"),
                   "the save of the new size")
        with open(self.install.config_path + ".old", "rb") as kept:
            self.assertEqual(kept.read(), original)
        if PLATFORM == "linux":
            wait_until(lambda: "ov.cnf.old" in self.install.logs()[0],
                       "the line about the kept file")
        else:
            box = self.wait_for_message_box()
            self.assertTrue(box.shows_text())
            box.dismiss()

    # The Windows program keeps nothing in a home of its own.
    @unittest.skipUnless(PLATFORM == "linux", "the X11 program's home")
    def test_a_clock_that_shows_an_error_box_leaves_nothing_in_the_home(self):
        home = tempfile.mkdtemp(prefix="home-", dir=self.session.work_dir)
        self.set_environment(HOME=home)
        self.install.write_config(config_text(100, 100))
        os.chmod(self.install.config_path, 0o444)
        process, window = self.start_clock()
        # The size the clock has already: the failed save leaves its shape as it is.
        self.choose(window, "Size", "Small")
        box = self.wait_for_message_box()
        self.assertTrue(box.shows_text())
        box.dismiss()
        self.choose(window, "Close")
        process.wait(timeout=60)
        left = [os.path.relpath(os.path.join(folder, name), home)
                for folder, folders, files in os.walk(home) for name in folders + files]
        self.assertEqual(left, [], f"the clock left {left} in its home")

    # Where the settings go is the same choice on both systems; the Win32 unit tests under Wine
    # show Windows' place.
    @unittest.skipUnless(PLATFORM == "linux", "the XDG folders are Linux's")
    def test_an_install_for_everyone_saves_in_the_users_config_home(self):
        shared = config_text(100, 100, size="Huge")
        self.install.write_config(shared)
        config_home = os.path.join(tempfile.mkdtemp(prefix="home-", dir=self.session.work_dir),
                                   "xdg")
        self.set_environment(XDG_CONFIG_HOME=config_home)
        # Without write permission the folder is read-only to everyone, root included.
        os.chmod(self.install.config_path, 0o444)
        os.chmod(self.install.folder, 0o555)
        self.addCleanup(os.chmod, self.install.folder, 0o755)
        _, window = self.start_clock()
        self.assertEqual((window.x, window.y, window.width), (100, 100, 250))
        self.choose(window, "Size", "Tiny")
        users_own = os.path.join(config_home, "orvelle", "ov.cnf")
        wait_until(lambda: read_bytes(users_own) == config_text(100, 100, size="Tiny"),
                   "the user's own settings file")
        self.assertEqual(stat.S_IMODE(os.stat(os.path.dirname(users_own)).st_mode), 0o700)
        self.assertEqual(self.install.read_config(), shared)

    # Windows keeps no read-only attribute on a folder, and Wine shows a folder without write
    # permission as read-only, which the program counts as closed to everyone, as Program Files
    # is to a user.
    @unittest.skipUnless(PLATFORM == "windows", "the application data folder is Windows'")
    def test_a_read_only_program_folder_saves_in_the_users_application_data(self):
        users_own = windows_users_own_file()
        self.assertIsNotNone(users_own, "no application data folder in the Wine prefix")
        self.assertFalse(os.path.exists(users_own), f"{users_own} is there before the test")
        self.addCleanup(shutil.rmtree, os.path.dirname(users_own), ignore_errors=True)
        shared = config_text(100, 100, size="Huge")
        self.install.write_config(shared)
        os.chmod(self.install.config_path, 0o444)
        os.chmod(self.install.folder, 0o555)
        self.addCleanup(os.chmod, self.install.folder, 0o755)
        _, window = self.start_clock()
        self.assertEqual((window.x, window.y, window.width), (100, 100, 250))
        self.choose(window, "Size", "Tiny")
        wait_until(lambda: read_bytes(users_own) == config_text(100, 100, size="Tiny"),
                   "the user's own settings file")
        self.assertEqual(message_boxes(self.probe), [])
        self.assertEqual(self.install.read_config(), shared)

    def set_environment(self, **variables):
        """The programs this test starts see `variables` in their environment."""
        old = dict(self.session.env)
        self.session.env.update(variables)
        self.addCleanup(lambda: (self.session.env.clear(), self.session.env.update(old)))

    def assert_clock_ticks(self, window, size):
        """The shape moves on to a later second and stays the clock's for the time."""
        first = tuple(self.probe.shape(window.id))
        wait_until(lambda: tuple(self.probe.shape(window.id)) != first,
                   "the second hand to move on")
        self.assert_shape_is_the_clocks(window, size)


if __name__ == "__main__":
    unittest.main()
