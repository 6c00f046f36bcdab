"""The program's own modal windows, found by their captions and worked like a user would."""

from waiting import wait_until

APPLICATION_TITLE = "Orvelle"
# Each colour command titles the dialog after the colour it sets.
COLOR_DIALOG_TITLES = ("Clock color", "Time color")


def overlap(a, b):
    """Whether two windows' rectangles share any pixel."""
    return (a.x < b.x + b.width and b.x < a.x + a.width
            and a.y < b.y + b.height and b.y < a.y + a.height)


def is_clock(window):
    """The clock window and the program's message boxes carry the same name, the application's;
    of the two only the clock is square."""
    return window.width == window.height


def message_boxes(probe):
    """The program's message boxes that show."""
    return [w for w in probe.windows_named(APPLICATION_TITLE, viewable=True) if not is_clock(w)]


def wait_for_message_box(probe, what="a message box captioned Orvelle"):
    return wait_until(lambda: message_boxes(probe), what)[0]


def wait_for_window(probe, title, what):
    titles = (title,) if isinstance(title, str) else title
    windows = wait_until(lambda: [w for t in titles for w in probe.windows_named(t, viewable=True)],
                         what)
    return windows[0]


def wait_gone(probe, window, what):
    wait_until(lambda: all(w.id != window.id or w.map_state != "viewable"
                           for w in probe.windows()), what)


class ColorDialog:
    """The X11 backend's colour dialog: swatches on the left, the red, green and blue fields on
    the right, one below the other, Tab going from each to the next; Return is OK wherever the
    focus is."""

    RED_FIELD = (300, 108)  # the field's centre, in the dialog's client coordinates

    def __init__(self, probe):
        self.probe = probe
        self.window = wait_for_window(probe, COLOR_DIALOG_TITLES, "the colour dialog")

    def pick(self, rrggbb, accept):
        red, green, blue = (int(rrggbb[i:i + 2], 16) for i in (0, 2, 4))
        x, y = self.RED_FIELD
        self.probe.click(self.window.x + x, self.window.y + y)
        self.probe.key("ctrl+a")
        for value in (red, green, blue):
            self.probe.type_text(str(value))
            self.probe.key("Tab")
        self.probe.key("Return" if accept else "Escape")
        wait_gone(self.probe, self.window, "the colour dialog to close")


class MessageBox:
    """An error box: captioned with the application's title, its one OK button centred at the
    bottom."""

    OK_FROM_BOTTOM = 29

    def __init__(self, probe):
        self.probe = probe
        self.window = wait_for_message_box(probe)

    def shows_text(self):
        """Black text pixels right of the icon, above the button."""
        w = self.window
        rows = self.probe.pixels(w.x + 64, w.y + 8, w.x + w.width - 8,
                                 w.y + w.height - self.OK_FROM_BOTTOM - 16)
        return any("000000" in row for row in rows)

    def dismiss(self):
        w = self.window
        self.probe.click(w.x + w.width // 2, w.y + w.height - self.OK_FROM_BOTTOM)
        wait_gone(self.probe, w, "the message box to close")


class Win32ColorDialog:
    """The Win32 colour dialog. It opens on the basic palette; "Define Custom Colors >>" (Alt+D)
    widens it with the Red, Green and Blue fields, which Alt+R and then Tab reach in turn, each
    with its text selected. Return is OK, the default button, and Escape is Cancel."""

    def __init__(self, probe):
        self.probe = probe
        self.window = wait_for_window(probe, COLOR_DIALOG_TITLES, "the colour dialog")

    def pick(self, rrggbb, accept):
        red, green, blue = (int(rrggbb[i:i + 2], 16) for i in (0, 2, 4))
        # Keys typed before the dialog has the focus would reach the clock.
        wait_until(lambda: self.probe.focused_window() == self.window.id,
                   "the colour dialog to take the keyboard focus")
        self.probe.key("alt+d")
        wait_until(self._widened, "the colour dialog to show its custom colour fields")
        self.probe.key("alt+r")
        for value in (red, green, blue):
            self.probe.type_text(str(value))
            self.probe.key("Tab")
        self.probe.key("Return" if accept else "Escape")
        wait_gone(self.probe, self.window, "the colour dialog to close")

    def _widened(self):
        now = self.probe.window(self.window.id)
        return now is not None and now.width > self.window.width
