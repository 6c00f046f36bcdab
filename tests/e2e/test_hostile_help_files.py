"""Whatever lies at the help file's path, Help neither freezes the clock nor eats its memory: the
help window comes up, with the help window's notice where there is no plain file to show."""

import os

from clock_program import HELP_NAME
from clock_test_case import ClockTestCase, linux_only
from waiting import wait_until

NOTICE_TITLE = "Help"
# Far above what showing a mebibyte of help costs, far below what reading the whole of an
# endless or enormous file would.
MOST_MEMORY_ADDED_KB = 64 * 1024
GIGABYTE = 1 << 30


def peak_memory_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise AssertionError(f"no VmHWM for process {pid}")


def plant_fifo(path):
    os.mkfifo(path)


def plant_directory(path):
    os.mkdir(path)


def plant_device_link(path):
    os.symlink("/dev/zero", path)


def plant_endless_link(path):
    os.symlink("/proc/self/pagemap", path)


def plant_sparse_gigabyte(path):
    with open(path, "wb") as f:
        f.write(b"Sparse help\n")
        f.truncate(GIGABYTE)


@linux_only
class HostileHelpFilesTest(ClockTestCase):
    def test_help_file_that_is_no_plain_file_shows_the_notice(self):
        for name, plant in (("fifo", plant_fifo), ("directory", plant_directory),
                            ("device", plant_device_link)):
            with self.subTest(name):
                self.run_help_with(plant, NOTICE_TITLE)

    def test_endless_help_file_is_read_only_up_to_the_limit(self):
        self.run_help_with(plant_endless_link, None)

    def test_enormous_help_file_is_read_only_up_to_the_limit(self):
        self.run_help_with(plant_sparse_gigabyte, "Sparse help")

    def run_help_with(self, plant, title):
        """Starts a clock with `plant`ed at the help file's path, opens Help and checks that a
        help window titled `title` (any title for None) shows while the clock ticks on."""
        self.install.remove()
        self.install = type(self.install)(self.session)
        help_path = os.path.join(self.install.folder, HELP_NAME)
        if os.path.lexists(help_path):
            os.remove(help_path)
        plant(help_path)
        process, window = self.start_clock()
        before = {w.id for w in self.probe.windows()}
        memory_before = peak_memory_kb(process.pid)
        self.choose(window, "Help")
        help_window = wait_until(lambda: self.new_help_window(before, window),
                                 "the help window to show")
        if title is not None:
            self.assertEqual(help_window.name, title)
        self.assert_clock_ticks(window)
        self.assertLess(peak_memory_kb(process.pid) - memory_before, MOST_MEMORY_ADDED_KB)
        self.install.end_all()

    def new_help_window(self, before, clock):
        return next((w for w in self.probe.windows()
                     if w.id not in before and w.id != clock.id and w.map_state == "viewable"
                     and not w.override_redirect), None)

    def assert_clock_ticks(self, window):
        first = tuple(self.probe.shape(window.id))
        wait_until(lambda: tuple(self.probe.shape(window.id)) != first,
                   "the second hand to move on")
        self.assert_shape_is_the_clocks(window, "Small")


if __name__ == "__main__":
    import unittest
    unittest.main()
