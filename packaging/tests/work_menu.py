"""Works the Windows clock's menu on the display that DISPLAY names, as a user does:
`work_menu.py Size Huge` or `work_menu.py Close`. Run by scripts/test-package with tests/e2e's
fixtures on PYTHONPATH and ORVELLE_E2E_XPROBE naming the probe."""

import os
import sys

from clock_menu import Win32ClockMenu
from dialogs import APPLICATION_TITLE, is_clock
from waiting import wait_until
from x_probe import XProbe
from x_session import run_client


class CallersDisplay:
    """The display the caller started, as the probe looks at it."""

    reads_screen_by_screenshot = False
    input_device = None

    def __init__(self):
        self.env = dict(os.environ)

    def run(self, args, timeout=60.0, check=True):
        return run_client(args, self.env, timeout, check)


def main(caption, item=None):
    probe = XProbe(CallersDisplay())
    clock = wait_until(lambda: [w for w in probe.windows_named(APPLICATION_TITLE, viewable=True)
                                if is_clock(w)], "the clock window")[0]
    menu = Win32ClockMenu(probe)
    # The hub is part of the clock whatever the time.
    menu.open(clock.x + clock.width // 2, clock.y + clock.height // 2)
    menu.choose(caption, item)


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    main(*sys.argv[1:])
