"""The help window as the Help command opens it."""

from clock_test_case import ClockTestCase
from dialogs import wait_for_window, wait_gone
from waiting import wait_until

HELP_TITLE = "Orvelle Help"


class HelpWindowTest(ClockTestCase):
    def test_help_opens_titled_after_the_program_and_escape_closes_it(self):
        _, window = self.start_clock()
        self.choose(window, "Help")
        help_window = wait_for_window(self.probe, HELP_TITLE, "the help window")
        self.wait_for_focus(help_window)
        self.probe.key("Escape")
        wait_gone(self.probe, help_window, "the help window to close on Escape")

    def wait_for_focus(self, help_window):
        wait_until(lambda: self.probe.focused_window() == help_window.id,
                   "the help window to take the keyboard focus")
