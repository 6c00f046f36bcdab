"""The clock installed like a desktop program and started through the link in bin/."""

import os
import subprocess
import tempfile
import unittest

from clock_test_case import ClockTestCase, linux_only
from waiting import wait_until
from x_session import end_process

BUILD_DIR = os.environ.get("ORVELLE_E2E_BUILD_DIR", "")


@linux_only
class InstallTest(ClockTestCase):
    def test_installed_clock_saves_its_settings_beside_the_real_program(self):
        root = tempfile.mkdtemp(prefix="install-", dir=self.session.work_dir)
        prefix, home, config_home = (os.path.join(root, name) for name in ("prefix", "home", "xdg"))
        environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=config_home)
        subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", prefix], env=environment,
                       check=True, stdout=subprocess.DEVNULL)

        link = os.path.join(prefix, "bin", "orvelle")
        program_folder = os.path.join(prefix, "lib", "orvelle")
        self.assertEqual(os.readlink(link), "../lib/orvelle/orvelle")
        self.assertTrue(os.path.isfile(os.path.join(program_folder, "Ov.hlp")))
        # The X11 program hands over to its native Wayland sibling, found beside it.
        if os.path.exists(os.path.join(BUILD_DIR, "src", "app", "orvelle-wayland")):
            self.assertTrue(os.access(os.path.join(program_folder, "orvelle-wayland"), os.X_OK))
        with open(os.path.join(prefix, "share", "applications", "orvelle.desktop")) as entry:
            self.assertIn("Type=Application", entry.read())
        # Nothing outside the prefix: the user's folders stay untouched without autostart.
        self.assertFalse(os.path.exists(home))
        self.assertFalse(os.path.exists(config_home))

        process = self.session.spawn([link], cwd=root, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.addCleanup(end_process, process)
        window = self.wait_for_clock_window(process)
        self.choose(window, "Size", "Huge")
        config = os.path.join(program_folder, "ov.cnf")
        wait_until(lambda: os.path.exists(config), "ov.cnf beside the real program")
        with open(config, "rb") as saved:
            self.assertIn(b"Size Huge\r\n", saved.read())
        self.assertFalse(os.path.exists(os.path.join(prefix, "bin", "ov.cnf")))


if __name__ == "__main__":
    unittest.main()
