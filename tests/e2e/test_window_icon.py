"""The program's windows carry its icon, for task switchers, pagers and docks."""

import re

from clock_test_case import CLOCK_WINDOW_NAME, ClockTestCase, linux_only
from dialogs import APPLICATION_TITLE, wait_for_window, wait_gone

ICON_SIZES = ["16 x 16", "32 x 32", "48 x 48", "64 x 64"]


@linux_only
class WindowIconTest(ClockTestCase):
    def icon_sizes(self, window):
        text = self.session.run(["xprop", "-id", hex(window.id), "_NET_WM_ICON"])
        return re.findall(r"Icon \((\d+ x \d+)\):", text)

    def test_clock_application_dialog_and_help_windows_carry_the_icon(self):
        _, clock = self.start_clock()
        self.assertEqual(self.icon_sizes(clock), ICON_SIZES, CLOCK_WINDOW_NAME)
        application = next(w for w in self.probe.windows_named(APPLICATION_TITLE)
                           if w.id != clock.id)
        self.assertEqual(self.icon_sizes(application), ICON_SIZES, APPLICATION_TITLE)

        self.choose(clock, "Color", "Set clock color")
        dialog = wait_for_window(self.probe, "Clock color", "the colour dialog")
        self.assertEqual(self.icon_sizes(dialog), ICON_SIZES, "colour dialog")
        self.probe.key("Escape")
        wait_gone(self.probe, dialog, "the colour dialog to close")

        self.choose(clock, "Help")
        help_window = wait_for_window(self.probe, "Orvelle Help", "the help window")
        self.assertEqual(self.icon_sizes(help_window), ICON_SIZES, "help window")
