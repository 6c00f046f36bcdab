"""The native Wayland clock under KDE Plasma's compositor, kwin_wayland on a virtual output, which
offers layer-shell: the `orvelle` command runs the native program there. Seen from outside
through KWin's screenshots and driven by its fake pointer and keyboard; a window of XWayland's
stands beneath the clock. One session for the whole module.

KWin makes a clicked layer surface the active window, keyboard and all, unless the surface names
itself a dock, and reports no relative motion for a pointer that jumps; the clock answers both,
and the checks below would see either come back. Nothing is skipped: KWin does all they ask."""

import os

from clock_program import config_text
from kwin_session import KWinSession
from test_wayland_native import HANDS, SAVED_PLACE, NativeClockCase


class KWinNativeClock(NativeClockCase):

    @classmethod
    def setUpClass(cls):
        cls.start_session(KWinSession())

    def test_the_saved_place_holds_at_every_start_and_through_a_size_change(self):
        process = self.shown_clock(config_text(*SAVED_PLACE))
        self.assertEqual(os.path.basename(os.readlink(f"/proc/{process.pid}/exe")),
                         "orvelle-wayland")
        self.choose(SAVED_PLACE, "Small", "Size", "Huge")
        self.assert_saved(config_text(*SAVED_PLACE, size="Huge"))
        self.assert_shown(SAVED_PLACE, "Huge")
        self.install.end_all()
        self.install.start()
        self.assert_shown(SAVED_PLACE, "Huge")

    def test_a_drag_saves_where_it_drops_and_a_quick_click_neither_moves_nor_saves(self):
        # KWin reports the pointer's own motion, which the clock follows, only from a device that
        # moves by steps, as a mouse does; a tablet's pointer jumps to its places.
        self.addCleanup(setattr, self.session.input_device, "jumps", False)
        for jumps, (dx, dy) in ((False, (250, -150)), (True, (-200, 120))):
            with self.subTest("a tablet's pointer" if jumps else "a mouse"):
                self.session.input_device.jumps = jumps
                self.shown_clock(config_text(*SAVED_PLACE))
                x, y = self.twelve_o_clock_point(SAVED_PLACE, "Small")
                self.drag((x, y), (dx, dy))
                moved = (SAVED_PLACE[0] + dx, SAVED_PLACE[1] + dy)
                self.assert_shown(moved, "Small")
                self.assert_saved(config_text(*moved))
                self.close_menu(self.assert_click_saves_nothing(moved))
            self.install.end_all()

    def test_a_drag_follows_the_hand_of_a_device_plugged_in_after_the_start(self):
        device = self.session.input_device
        self.addCleanup(setattr, device, "jumps", False)
        self.addCleanup(self.plug_pointer_back)
        for jumps in (False, True):
            device.jumps = jumps
            pointer = "a tablet's pointer" if jumps else "a mouse"
            for hand_name, hand in HANDS.items():
                with self.subTest(f"{pointer} plugged in after the start", hand=hand_name):
                    device.unplug_pointer()
                    self.shown_clock(config_text(*SAVED_PLACE))
                    self.plug_pointer_in(SAVED_PLACE)
                    self.check_drag(SAVED_PLACE, (-300, 200), hand=hand)
                self.install.end_all()

    def test_a_press_beside_the_shape_reaches_the_window_below_and_one_on_it_takes_no_focus(self):
        self.check_press_beside_and_on_the_clock()
