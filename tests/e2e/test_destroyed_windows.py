"""Any X client may destroy any window. The clock's own window destroyed ends the program with
the reason on standard error and its settings left alone; a dialog or the help window destroyed
counts as closed, and the clock runs on."""

import os

from clock_program import config_text, exit_code
from clock_test_case import ClockTestCase, linux_only
from dialogs import wait_for_message_box, wait_for_window, wait_gone
from waiting import wait_until
from x_probe import PROBE

HELP_TITLE = "Orvelle Help"


@linux_only
class DestroyedWindowsTest(ClockTestCase):
    def destroy(self, window):
        self.session.run([PROBE, "destroy", hex(window.id)])

    def assert_clock_runs_on(self, window):
        first = tuple(self.probe.shape(window.id))
        wait_until(lambda: tuple(self.probe.shape(window.id)) != first,
                   "the second hand to move on")

    def test_the_clock_window_destroyed_ends_the_program_and_leaves_its_settings(self):
        original = config_text(100, 100)
        process, window = self.start_clock(original)
        before = os.stat(self.install.config_path).st_mtime_ns
        self.destroy(window)
        self.assertEqual(exit_code(process, timeout=10.0), 1)
        lines = self.install.logs()[0].splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertIn("destroyed the clock window", lines[0])
        self.assertEqual(self.install.read_config(), original)
        self.assertEqual(os.stat(self.install.config_path).st_mtime_ns, before)

    def assert_destroyed_window_counts_as_closed(self, open_window, what):
        process, window = self.start_clock()
        destroyed = open_window(window)
        self.destroy(destroyed)
        wait_gone(self.probe, destroyed, f"the destroyed {what} to go")
        self.assert_clock_runs_on(window)
        # The program still answers: the same window opens again.
        open_window(window)
        self.assertIsNone(process.poll())
        lines = self.install.logs()[0].splitlines()
        self.assertEqual(len(lines), 1, lines)
        self.assertIn("taken as closed", lines[0])

    def test_a_destroyed_error_box_counts_as_closed(self):
        def error_box(window):
            self.choose(window, "Style", "Show seconds")
            return wait_for_message_box(self.probe, "the error box")

        # A settings file without write bits fails the save the menu command makes; the command
        # turns the second hand on, which the clock is then seen to move.
        self.install.write_config(config_text(100, 100, show_seconds=0))
        os.chmod(self.install.config_path, 0o444)
        self.assert_destroyed_window_counts_as_closed(error_box, "error box")

    def test_a_destroyed_colour_dialog_counts_as_cancelled(self):
        def color_dialog(window):
            self.choose(window, "Color", "Set clock color")
            return wait_for_window(self.probe, "Clock color", "the colour dialog")

        self.assert_destroyed_window_counts_as_closed(color_dialog, "colour dialog")
        self.assertIsNone(self.install.read_config())

    def test_a_destroyed_help_window_counts_as_closed(self):
        def help_window(window):
            self.choose(window, "Help")
            return wait_for_window(self.probe, HELP_TITLE, "the help window")

        self.assert_destroyed_window_counts_as_closed(help_window, "help window")
