"""Whatever lies at the help file's path, Help neither freezes the clock nor eats its memory: the
help window comes up, with the help window's notice where there is no plain file to show."""

import os

from clock_program import HELP_NAME
from clock_test_case import ClockTestCase, linux_only
from dialogs import wait_for_window
from waiting import wait_until

NOTICE_TITLE = "Help"
# Far above what showing a mebibyte of help costs, far below what reading the whole of an
# endless or enormous file would.
MOST_MEMORY_ADDED_KB = 64 * 1024
GIGABYTE = 1 << 30
MEBIBYTE = 1 << 20
LONG_LINE_TITLE = "One long line"
# Text drawn in the help window, in black on the view's light ground.
TEXT_COLOR = "000000"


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
        assert_clock_ticks(self, window)


def assert_clock_ticks(test, window):
    first = tuple(test.probe.shape(window.id))
    wait_until(lambda: tuple(test.probe.shape(window.id)) != first, "the second hand to move on")
    test.assert_shape_is_the_clocks(window, "Small")


class LongLineHelpFileTest(ClockTestCase):
    def test_a_mebibyte_line_without_spaces_shows_and_closes_on_escape(self):
        title = LONG_LINE_TITLE.encode() + b"\n"
        with open(os.path.join(self.install.folder, HELP_NAME), "wb") as f:
            f.write(title + b"x" * (MEBIBYTE - len(title)))
        _, window = self.start_clock()
        self.choose(window, "Help")
        help_window = wait_for_window(self.probe, LONG_LINE_TITLE, "the help window")
        wait_until(lambda: self.shows_text(help_window), "the help window to show the text")
        # Where the keyboard focus is on the way to the new window differs between window
        # systems; Escape goes again until the window has it and closes.
        wait_until(lambda: self.escape_closed(help_window), "the help window to close on Escape")
        assert_clock_ticks(self, window)

    def shows_text(self, help_window):
        w = self.probe.window(help_window.id)
        if w is None:
            return False
        rows = self.probe.pixels(w.x + w.width // 8, w.y + w.height // 8,
                                 w.x + w.width // 2, w.y + w.height // 4)
        return any(TEXT_COLOR in row for row in rows)

    def escape_closed(self, help_window):
        self.probe.key("Escape")
        return all(w.id != help_window.id or w.map_state != "viewable"
                   for w in self.probe.windows())


if __name__ == "__main__":
    import unittest
    unittest.main()
