"""The colour dialog as each colour command opens it: titled after the colour, beside the clock."""

from clock_program import config_text
from clock_test_case import ClockTestCase, linux_only
from dialogs import overlap, wait_for_window, wait_gone

# The hex field's centre in the X11 dialog's client coordinates.
HEX_FIELD = (312, 198)


class ColorDialogTest(ClockTestCase):
    def open_dialog(self, window, item, title):
        self.choose(window, "Color", item)
        return wait_for_window(self.probe, title, f"a dialog titled {title}")

    def test_each_colour_command_titles_its_dialog_and_opens_it_beside_the_clock(self):
        _, window = self.start_clock()
        for item, title in (("Set clock color", "Clock color"), ("Set time color", "Time color")):
            with self.subTest(title):
                dialog = self.open_dialog(window, item, title)
                self.assertFalse(overlap(dialog, self.current(window)),
                                 f"the dialog {dialog} covers the clock {window}")
                self.probe.key("Escape")
                wait_gone(self.probe, dialog, f"the {title} dialog to close on Escape")
        self.assertIsNone(self.install.read_config())

    @linux_only
    def test_a_colour_typed_in_hex_and_entered_is_taken(self):
        _, window = self.start_clock(config_text(100, 100))
        mark = self.twelve_o_clock_point(window)
        dialog = self.open_dialog(window, "Set clock color", "Clock color")
        self.probe.click(dialog.x + HEX_FIELD[0], dialog.y + HEX_FIELD[1])
        self.probe.key("ctrl+a")
        self.probe.type_text("#FF8000")
        self.probe.key("Return")
        wait_gone(self.probe, dialog, "the dialog to close on Return")
        self.wait_for_pixel(*mark, "FF8000", "the face in the colour typed")
