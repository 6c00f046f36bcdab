"""How the clock stands with the window manager: made where it is shown, a focusless tool of
the application window, moved only while the button is held, and left in place when the
manager is replaced."""

import unittest

from clock_program import config_text
from clock_test_case import APPLICATION_TITLE, ClockTestCase, linux_only
from root_events import RootEvents
from waiting import wait_until
from x_probe import PROBE, OurWindow

SAVED_PLACE = (300, 200)


@linux_only
class WindowManagerTest(ClockTestCase):
    def hints(self, window_id):
        lines = self.session.run([PROBE, "hints", hex(window_id)])
        return dict(line.split(" ", 1) for line in lines.splitlines())

    def watch_root(self):
        events = RootEvents(self.session)
        self.addCleanup(events.close)
        return events

    def start_at_saved_place(self, size="Large"):
        return self.start_clock(config_text(*SAVED_PLACE, size=size))

    def parent_of(self, window_id):
        tree = self.session.run(["xwininfo", "-tree", "-id", hex(window_id)])
        line = next(l for l in tree.splitlines() if "Parent window id:" in l)
        return int(line.split()[3], 16), "(the root window)" in line

    def test_the_window_is_made_and_described_at_the_place_and_size_it_is_shown_with(self):
        events = self.watch_root()
        _, window = self.start_at_saved_place()
        self.assertEqual(events.first("create", window.id), (*SAVED_PLACE, 213, 213))
        self.assertEqual((window.x, window.y, window.width, window.height),
                         (*SAVED_PLACE, 213, 213))
        hints = self.hints(window.id)
        self.assertEqual(hints.get("position"), "user 300 200")
        self.assertEqual(hints.get("size"), "user 213 213")
        self.assertEqual(hints.get("fixed"), "213 213")

    def test_settings_read_before_showing_reach_the_server_once(self):
        events = self.watch_root()
        sizes = b"".join(b"Size " + name + b"\r\n" for name in (b"Huge", b"Tiny", b"Medium") * 50)
        self.install.write_config(b"Orvelle config file.\r\nOffX 300\r\nOffY 200\r\n" + sizes)
        _, window = self.start_clock()
        # The manager takes the window into its frame when it is mapped.
        events.first("reparent", window.id)
        about_clock = [e[0] for e in events.seen if len(e) > 1 and int(e[1], 16) == window.id]
        self.assertEqual(about_clock[:2], ["create", "reparent"],
                         f"events of the clock: {about_clock}")
        self.assertEqual((window.x, window.y, window.width, window.height), (300, 200, 174, 174))

    def test_the_clock_is_a_focusless_utility_window_grouped_with_the_application_window(self):
        _, window = self.start_clock()
        # The clock window carries the application's name too, for the manager's window lists.
        applications = [w for w in self.probe.windows_named(APPLICATION_TITLE) if w.id != window.id]
        self.assertEqual(len(applications), 1)
        application = applications[0]
        self.assertEqual(application.map_state, "unmapped")
        hints = self.hints(window.id)
        self.assertEqual(hints.get("input"), "0")
        self.assertEqual(hints.get("type"), "_NET_WM_WINDOW_TYPE_UTILITY")
        self.assertEqual(int(hints.get("group", "0"), 16), application.id)
        self.assertEqual(int(hints.get("client_leader", "0"), 16), application.id)
        self.assertNotIn("transient_for", hints)
        self.assertEqual(int(self.hints(application.id).get("client_leader", "0"), 16),
                         application.id)

    def test_neither_alt_tab_nor_a_click_gives_the_clock_the_focus(self):
        events = self.watch_root()
        _, window = self.start_clock()
        self.wait_for_shape(window, "Small")
        first = OurWindow(self.session, "First", (0, 300, 300, 300), "00FF00")
        self.addCleanup(first.close)
        second = OurWindow(self.session, "Second", (400, 300, 300, 300), "FF0000")
        self.addCleanup(second.close)
        wait_until(lambda: events.active_windows()[-1:] == [second.id], "the second window active")
        # Three steps through the switcher from the second window end on the first when the
        # two are all it lists; with the clock listed they would end on the second.
        self.probe.xdotool("keydown", "alt", "key", "--delay", "150", "Tab", "Tab", "Tab",
                           "keyup", "alt")
        wait_until(lambda: events.active_windows()[-1:] == [first.id],
                   "Alt+Tab to reach the first window")
        self.probe.click(*self.twelve_o_clock_point(window))
        # The first window's own press comes after the manager has dealt with the click.
        self.probe.click(150, 450)
        self.assertEqual(first.wait_for_press(), (1, 150, 150))
        self.assertNotIn(window.id, events.active_windows())
        self.assertNotEqual(self.probe.focused_window(), window.id)

    def test_a_quick_click_leaves_the_clock_in_place_and_the_pointer_free(self):
        _, window = self.start_clock()
        self.wait_for_shape(window, "Small")
        other = OurWindow(self.session, "Other", (0, 300, 300, 300), "00FF00")
        self.addCleanup(other.close)
        for attempt in range(5):
            with self.subTest(attempt=attempt):
                self.probe.click(*self.twelve_o_clock_point(window))
                # A manager still moving the clock would take this press to end the move.
                self.probe.click(150, 450)
                self.assertEqual(other.wait_for_press(), (1, 150, 150))
                now = self.current(window)
                self.assertEqual((now.x, now.y), (window.x, window.y))

    def test_a_new_window_manager_leaves_left_and_top_where_the_clock_stands(self):
        _, window = self.start_at_saved_place(size="Small")
        self.wait_for_shape(window, "Small")
        self.assertFalse(self.parent_of(window.id)[1], "no manager framed the clock")
        self.session.restart_window_manager()
        wait_until(lambda: not self.parent_of(window.id)[1], "the new manager to frame the clock")
        now = self.current(window)
        self.assertEqual((now.x, now.y), SAVED_PLACE)
        self.choose(now, "Size", "Small")
        wait_until(lambda: self.install.read_config() == config_text(*SAVED_PLACE),
                   "the saved place in ov.cnf")


if __name__ == "__main__":
    unittest.main()
