"""The clock installed from the Debian package, run by users who own none of its files: on X
displays of their own, and in a sway session, where the installed command hands over to the
native Wayland program installed beside it. Run by scripts/test-package with the package
installed, from tests/e2e's fixtures (PYTHONPATH)."""

import contextlib
import os
import pwd
import shutil
import subprocess
import tempfile
import unittest

from clock_menu import ClockMenu
from clock_program import CONFIG_NAME, config_text
from clock_test_case import BLUE, ClockTestCase
from dialogs import message_boxes
from expected_shape import read_shape_in_time
from screen_shape import mismatches, near
from waiting import Timeout, wait_until
from wayland_session import SwaySession
from x_probe import XProbe
from x_session import SCREEN_HEIGHT, SCREEN_WIDTH, XSession, end_process

INSTALLED_LINK = "/usr/bin/orvelle"
PROGRAM_FOLDER = "/usr/lib/orvelle"
NATIVE_PROGRAM = os.path.join(PROGRAM_FOLDER, "orvelle-wayland")


class ThrowAwayUser:
    """An unprivileged user with a home of its own, for as long as the test lasts."""

    def __init__(self, folder, tag):
        self.name = f"orvp{tag}{os.getpid()}"
        self.home = os.path.join(folder, self.name)
        subprocess.run(["useradd", "--system", "--create-home", "--home-dir", self.home,
                        "--shell", "/usr/sbin/nologin", "--user-group", self.name],
                       check=True, capture_output=True, timeout=60)
        entry = pwd.getpwnam(self.name)
        self.uid, self.gid = entry.pw_uid, entry.pw_gid

    def remove(self):
        subprocess.run(["userdel", self.name], check=True, capture_output=True, timeout=60)
        shutil.rmtree(self.home, ignore_errors=True)

    def environment(self, session_env):
        env = {key: value for key, value in session_env.items()
               if not key.startswith("XDG_") and key not in ("HOME", "USER", "LOGNAME")}
        return dict(env, HOME=self.home, USER=self.name, LOGNAME=self.name)

    def settings_file(self):
        return os.path.join(self.home, ".config", "orvelle", CONFIG_NAME)


class Display:
    """A display with what the fixture looks at it and works its menus through."""

    def __init__(self, session, probe=None, menu=None):
        self.session = session
        self.probe = probe or XProbe(session)
        self.menu = menu or ClockMenu(self.probe)


class InstalledPackageTest(ClockTestCase):
    def setUp(self):
        super().setUp()
        # The session's folder is root's alone; the users' homes must be reachable by them.
        self.users_folder = tempfile.mkdtemp(prefix="orvelle-users-")
        os.chmod(self.users_folder, 0o755)
        self.addCleanup(shutil.rmtree, self.users_folder, ignore_errors=True)

    def add_user(self, tag):
        user = ThrowAwayUser(self.users_folder, tag)
        self.addCleanup(user.remove)
        return user

    def start_as(self, user):
        """The installed clock, started through the link in /usr/bin by `user` from their
        home; gives the process and its window."""
        log = open(os.path.join(self.users_folder, f"{user.name}.log"), "wb")
        try:
            process = subprocess.Popen(
                [INSTALLED_LINK], cwd=user.home, env=user.environment(self.session.env),
                user=user.uid, group=user.gid, extra_groups=[], stdin=subprocess.DEVNULL,
                stdout=log, stderr=log, start_new_session=True)
        finally:
            log.close()
        self.addCleanup(end_process, process)
        try:
            return process, self.wait_for_clock_window(process)
        except AssertionError as failure:
            with open(log.name, "rb") as said:
                raise AssertionError(f"{failure}; {user.name}'s clock said: "
                                     f"{said.read().decode(errors='replace')}") from None

    def close(self, process):
        end_process(process)
        wait_until(lambda: not self.clock_windows(), "the clock window to go")

    def test_a_user_starts_the_installed_clock(self):
        user = self.add_user("a")
        process, _ = self.start_as(user)
        self.close(process)
        self.assertFalse(os.path.exists(os.path.join(PROGRAM_FOLDER, CONFIG_NAME)))

    def test_each_user_keeps_the_size_chosen_in_their_own_file(self):
        # Each user on a display of their own, both clocks running at once.
        second = XSession()
        second.start()
        self.addCleanup(second.stop)
        displays = {"a": self.display, "b": Display(second)}
        sides = {"Huge": 250, "Tiny": 100}
        chosen = {self.add_user(tag): (displays[tag], size)
                  for tag, size in (("a", "Huge"), ("b", "Tiny"))}
        running = {user: self.start_on(display, user) for user, (display, _) in chosen.items()}
        for user, (display, size) in chosen.items():
            with self.looking_at(display):
                self.choose(running[user][1], "Size", size)
                wait_until(lambda: os.path.exists(user.settings_file()),
                           f"{user.name}'s settings file")
                self.assert_no_message_box(user)
        for user, (display, _) in chosen.items():
            with self.looking_at(display):
                self.close(running[user][0])
        for user, (_, size) in chosen.items():
            with open(user.settings_file(), "rb") as saved:
                self.assertIn(f"Size {size}\r\n".encode(), saved.read())
            self.assertEqual(os.stat(user.settings_file()).st_uid, user.uid)
        running = {user: self.start_on(display, user) for user, (display, _) in chosen.items()}
        for user, (display, size) in chosen.items():
            with self.looking_at(display):
                window = running[user][1]
                self.assertEqual((window.width, window.height), (sides[size], sides[size]),
                                 f"{user.name}'s clock did not come back at the size they chose")
                self.assert_no_message_box(user)
                self.close(running[user][0])
        self.assertFalse(os.path.exists(os.path.join(PROGRAM_FOLDER, CONFIG_NAME)))

    @property
    def display(self):
        return Display(self.session, self.probe, self.menu)

    @contextlib.contextmanager
    def looking_at(self, display):
        """The fixture's display, probe and menu are `display`'s meanwhile."""
        before = self.display
        self.session, self.probe, self.menu = display.session, display.probe, display.menu
        try:
            yield
        finally:
            self.session, self.probe, self.menu = before.session, before.probe, before.menu

    def start_on(self, display, user):
        with self.looking_at(display):
            return self.start_as(user)

    def assert_no_message_box(self, user):
        self.assertEqual(message_boxes(self.probe), [],
                         f"{user.name}'s clock showed an error box")


class InstalledNativeClockTest(unittest.TestCase):
    """The installed command started by the user of a sway session, whose compositor offers
    layer-shell."""

    def setUp(self):
        self.session = SwaySession()
        self.session.start()
        self.addCleanup(self.session.stop)
        self.probe = XProbe(self.session)

    def test_the_installed_clock_runs_natively_at_the_place_in_the_users_settings(self):
        place, side = (500, 300), 137
        account = pwd.getpwnam(self.session.user)
        home = os.path.join(self.session.work_dir, "home")
        settings = os.path.join(home, ".config", "orvelle", CONFIG_NAME)
        os.makedirs(os.path.dirname(settings))
        with open(settings, "wb") as f:
            f.write(config_text(*place))
        subprocess.run(["chown", "-R", f"{account.pw_uid}:{account.pw_gid}", home], check=True)
        background = self.probe.pixel(SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1)
        env = {key: value for key, value in self.session.native_env().items()
               if key == "XDG_RUNTIME_DIR" or not key.startswith("XDG_")}
        env.update(HOME=home, USER=account.pw_name, LOGNAME=account.pw_name)
        log_path = os.path.join(self.session.work_dir, "clock.log")
        with open(log_path, "wb") as log:
            process = subprocess.Popen(
                [INSTALLED_LINK], cwd=home, env=env, user=account.pw_uid, group=account.pw_gid,
                extra_groups=[], stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                start_new_session=True)
        self.addCleanup(end_process, process)
        left, top = place
        last = []

        def shown():
            rows, times = read_shape_in_time(
                lambda: self.probe.pixels(left - 1, top - 1, left + side + 1, top + side + 1))
            rim = rows[0] + rows[-1] + [row[0] for row in rows] + [row[-1] for row in rows]
            last[:] = [mismatches([row[1:-1] for row in rows[1:-1]], "Small", times, BLUE,
                                  background)]
            if not all(near(pixel, background) for pixel in rim):
                last[0] = "the clock shows outside its square"
            return last[0] is None

        try:
            wait_until(shown, f"the clock at {place}")
        except Timeout:
            with open(log_path, "rb") as said:
                self.fail(f"the installed clock is not shown at {place}: {last[0]}; it said: "
                          f"{said.read().decode(errors='replace')}")
        self.assertEqual(os.readlink(f"/proc/{process.pid}/exe"), NATIVE_PROGRAM)
        self.assertFalse(os.path.exists(os.path.join(PROGRAM_FOLDER, CONFIG_NAME)))


if __name__ == "__main__":
    unittest.main()
