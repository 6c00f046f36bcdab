"""How the menu opens and is worked: at every right press, however soon it follows the last;
submenus beside their parent menu, on whichever side the screen has room for them; and the
underlined letters that choose items."""

import re

from clock_menu import MENU
from clock_program import LAUNCHER, PLATFORM, config_text, exit_code
from clock_test_case import ClockTestCase
from waiting import wait_until
from x_session import SCREEN_HEIGHT, SCREEN_WIDTH

SUBMENUS = [caption for caption, items in MENU if items]


# A Win32 submenu lies over its parent's frame by a few pixels, as on Windows itself; that
# covers no item.
FRAME_OVERLAP = 4


def covers(submenu, menu):
    overlap_x = min(submenu.x + submenu.width, menu.x + menu.width) - max(submenu.x, menu.x)
    overlap_y = min(submenu.y + submenu.height, menu.y + menu.height) - max(submenu.y, menu.y)
    return overlap_x > FRAME_OVERLAP and overlap_y > 0


def on_screen(window):
    return (window.x >= 0 and window.y >= 0 and window.x + window.width <= SCREEN_WIDTH
            and window.y + window.height <= SCREEN_HEIGHT)


# Windows' own bound for the double-click time, which a user may set as long as that.
LONGEST_DOUBLE_CLICK_MS = 5000
MOUSE_SETTINGS = r"HKCU\Control Panel\Mouse"


def double_click_time(session):
    """The double-click time of the Wine prefix the program runs in, in ms, or None unset."""
    output = session.run([*LAUNCHER, "reg", "query", MOUSE_SETTINGS, "/v", "DoubleClickSpeed"],
                         check=False)
    found = re.search(r"DoubleClickSpeed\s+REG_SZ\s+(\d+)", output)
    return int(found.group(1)) if found else None


def set_double_click_time(session, ms):
    if ms is None:
        command = ["delete", MOUSE_SETTINGS, "/v", "DoubleClickSpeed", "/f"]
    else:
        command = ["add", MOUSE_SETTINGS, "/v", "DoubleClickSpeed", "/d", str(ms), "/f"]
    session.run([*LAUNCHER, "reg", *command])


class MenuPlacementTest(ClockTestCase):
    def open_submenu(self, window, caption):
        """Opens the menu on the clock and, from the keyboard, the submenu `caption`; gives the
        menu and its submenu."""
        menu = self.open_menu(*self.twelve_o_clock_point(window))
        index = next(i for i, (c, _) in enumerate(MENU) if c == caption)
        self.probe.key(*["Down"] * (index + 1))
        self.menu._enter_submenu(caption)
        submenu = next(w for w in self.menu._new_popups(2) if w.id != menu.id)
        # Let a move of the submenu land before its place is read.
        return menu, wait_until(lambda: self._settled(submenu), f"the {caption} submenu to settle")

    def _settled(self, window):
        first = self.probe.window(window.id)
        second = self.probe.window(window.id)
        return second if first == second else None

    def close_menus(self):
        # Escape closes the whole menu on X11, one level of it on Windows. Under Wine the second
        # Escape waits for the submenu to close: typed together, the two now and then left the
        # display where no menu opened any more, for every program started after.
        if PLATFORM != "linux":
            self.probe.key("Escape")
            wait_until(lambda: not self.menu._new_popups(2), "the submenu to close")
        self.probe.key("Escape")
        self.menu.wait_closed()

    def test_the_menu_opens_at_every_right_press_however_soon_it_follows_the_last(self):
        # Windows makes a press that follows its like within the double-click time a
        # double-click, with a menu opened and closed in between; the longest time a user may
        # set makes each press below such a follower, unless one round takes five seconds.
        if PLATFORM == "windows":
            self.addCleanup(set_double_click_time, self.session, double_click_time(self.session))
            set_double_click_time(self.session, LONGEST_DOUBLE_CLICK_MS)
        _, window = self.start_clock()
        point = self.twelve_o_clock_point(window)
        for attempt in range(6):
            with self.subTest(attempt=attempt):
                # Closed with Escape, or from within a submenu, where Windows needs two.
                if attempt % 3 == 2:
                    self.open_submenu(window, "Size")
                    self.close_menus()
                else:
                    self.open_menu(*point)
                    self.dismiss_menu()

    def assert_submenus_stand_beside_their_menu(self, window):
        for caption in SUBMENUS:
            with self.subTest(caption):
                menu, submenu = self.open_submenu(window, caption)
                self.close_menus()
                self.assertFalse(covers(submenu, menu),
                                 f"{caption} submenu {submenu} covers its menu {menu}")
                self.assertTrue(on_screen(submenu), f"{caption} submenu {submenu} leaves the screen")

    def test_submenus_open_left_of_the_menu_from_the_clocks_first_place(self):
        _, window = self.start_clock()
        self.assert_submenus_stand_beside_their_menu(window)

    def test_submenus_open_upwards_and_left_in_the_bottom_right_corner(self):
        _, window = self.start_clock(config_text(SCREEN_WIDTH - 137, SCREEN_HEIGHT - 137))
        self.assert_submenus_stand_beside_their_menu(window)

    def test_submenus_open_right_of_the_menu_where_there_is_room(self):
        _, window = self.start_clock(config_text(100, 100))
        menu, submenu = self.open_submenu(window, "Size")
        self.close_menus()
        self.assertGreaterEqual(submenu.x, menu.x + menu.width - FRAME_OVERLAP)


class MenuAcceleratorTest(ClockTestCase):
    def test_an_underlined_letter_chooses_its_item(self):
        process, window = self.start_clock()
        self.open_menu(*self.twelve_o_clock_point(window))
        # "Close" is the last of the captions and gets the letter l, as C and S are taken.
        self.probe.key("l")
        self.assertEqual(exit_code(process), 0)
