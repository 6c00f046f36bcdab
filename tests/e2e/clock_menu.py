"""The clock's popup menu, worked with the keyboard once it is open: arrow keys mean the same to
every menu, whatever accelerator letters or item heights it has."""

from waiting import wait_until

# Items in menu order; separators are no stops for the arrow keys.
MENU = [
    ("Size", ["Huge", "Large", "Medium", "Small", "Tiny"]),
    ("Color", ["Set clock color", "Set time color"]),
    ("Style", ["Show time", "Show seconds"]),
    ("Help", []),
    ("Close", []),
]

# The part of a window id that the server gives each client connection (Xvfb and XWayland give
# every client 2^21 ids).
CLIENT_ID_BITS = ~0x1FFFFF


def same_client(a, b):
    return a & CLIENT_ID_BITS == b & CLIENT_ID_BITS


class ClockMenu:
    def __init__(self, probe):
        self.probe = probe
        self._before = set()
        self._owner = None

    def open(self, x, y, owner=None):
        """A right press at (x, y); gives the menu window, once it shows, and leaves the menu
        open with the button released. With `owner`, a window of the program, only popups of
        the same X client count: a window manager starting anew maps popups of its own."""
        self._before = self._popup_ids()
        self._owner = owner
        self.probe.press(x, y, button=3)
        # Released also when the menu never opens: a button left down takes no further press,
        # and every later check on the display would fail with this one.
        try:
            return wait_until(lambda: self._new_popups(1), "the menu to open")[0]
        finally:
            self.probe.release(button=3)

    def choose(self, caption, item=None):
        """Chooses a top-level command, or an item of a submenu, from the open menu."""
        index, items = next((i, items) for i, (c, items) in enumerate(MENU) if c == caption)
        # Nothing is selected when the menu opens: the first Down selects the first item.
        self.probe.key(*["Down"] * (index + 1))
        if item is not None:
            self._enter_submenu(caption)
            # Entering the submenu selects its first item.
            downs = items.index(item)
            if downs:
                self.probe.key(*["Down"] * downs)
        self.probe.key("Return")
        self.wait_closed()

    def _enter_submenu(self, caption):
        # Selecting the item opens its submenu, which must be up before Right can enter it.
        self._wait_for_submenu(caption)
        self.probe.key("Right")

    def _wait_for_submenu(self, caption):
        wait_until(lambda: self._new_popups(2), f"the {caption} submenu to open")

    def dismiss(self):
        self.probe.key("Escape")
        self.wait_closed()

    def wait_closed(self):
        wait_until(lambda: not self._new_popups(1), "the menu to close")

    def _popup_ids(self):
        return {w.id for w in self.probe.popups()}

    def _new_popups(self, count):
        popups = [w for w in self.probe.popups() if w.id not in self._before
                  and (self._owner is None or same_client(w.id, self._owner))]
        return popups if len(popups) >= count else None


class Win32ClockMenu(ClockMenu):
    """A Win32 menu opens a submenu only when Right is pressed on its item."""

    def _enter_submenu(self, caption):
        self.probe.key("Right")
        self._wait_for_submenu(caption)


class HeldButtonClockMenu(ClockMenu):
    """Under XWayland the release of the button that opened the menu chooses the item under the
    pointer, as the compositor hands it on; a user who opens the menu and walks it with the
    keys keeps the button down until the menu has closed."""

    def open(self, x, y, owner=None):
        self._before = self._popup_ids()
        self._owner = owner
        self.probe.press(x, y, button=3)
        try:
            return wait_until(lambda: self._new_popups(1), "the menu to open")[0]
        except BaseException:
            self.probe.release(button=3)
            raise

    def wait_closed(self):
        super().wait_closed()
        self.probe.release(button=3)
