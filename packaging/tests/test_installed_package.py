"""The clock installed from the Debian package, run by users who own none of its files. Run by
scripts/test-package with the package installed, from tests/e2e's fixtures (PYTHONPATH)."""

import os
import pwd
import shutil
import subprocess
import tempfile
import unittest

from clock_program import CONFIG_NAME
from clock_test_case import ClockTestCase
from dialogs import APPLICATION_TITLE
from waiting import wait_until
from x_session import end_process

INSTALLED_LINK = "/usr/bin/orvelle"
PROGRAM_FOLDER = "/usr/lib/orvelle"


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
        sides = {"Huge": 250, "Tiny": 100}
        users = {}
        for tag, size in (("a", "Huge"), ("b", "Tiny")):
            user = self.add_user(tag)
            process, window = self.start_as(user)
            self.choose(window, "Size", size)
            wait_until(lambda: os.path.exists(user.settings_file()),
                       f"{user.name}'s settings file")
            self.assert_no_message_box(user)
            self.close(process)
            users[user] = size
        for user, size in users.items():
            with open(user.settings_file(), "rb") as saved:
                self.assertIn(f"Size {size}\r\n".encode(), saved.read())
            self.assertEqual(os.stat(user.settings_file()).st_uid, user.uid)
            process, window = self.start_as(user)
            self.assertEqual((window.width, window.height), (sides[size], sides[size]),
                             f"{user.name}'s clock did not come back at the size they chose")
            self.assert_no_message_box(user)
            self.close(process)
        self.assertFalse(os.path.exists(os.path.join(PROGRAM_FOLDER, CONFIG_NAME)))

    def assert_no_message_box(self, user):
        self.assertEqual(self.probe.windows_named(APPLICATION_TITLE, viewable=True), [],
                         f"{user.name}'s clock showed an error box")

if __name__ == "__main__":
    unittest.main()
