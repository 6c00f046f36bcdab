"""The help window as the Help command opens it."""

from clock_test_case import ClockTestCase
from dialogs import wait_for_window
from waiting import wait_until

HELP_TITLE = "Orvelle Help"


class HelpWindowTest(ClockTestCase):
    def test_help_opens_titled_after_the_program_and_escape_closes_it(self):
        _, window = self.start_clock()
        self.choose(window, "Help")
        help_window = wait_for_window(self.probe, HELP_TITLE, "the help window")
        # Where the keyboard focus is on the way to the new window differs between window
        # systems; Escape goes again until the window has it and closes.
        wait_until(lambda: self.escape_closed(help_window), "the help window to close on Escape")

    def escape_closed(self, help_window):
        self.probe.key("Escape")
        return all(w.id != help_window.id or w.map_state != "viewable"
                   for w in self.probe.windows())
