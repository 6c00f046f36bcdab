"""The digital time fills its 36 by 16 box (times the screen's scale) and stays inside it, whichever
face fontconfig gives the program."""

import os
import subprocess

from clock_program import config_text
from clock_test_case import BLUE, ClockTestCase, linux_only
from waiting import wait_until

BOX_WIDTH, BOX_HEIGHT = 36, 16
CONDENSED_FACE = "DejaVu Sans Condensed:bold"

# Everything the system's fontconfig offers except the condensed cut the program asks for.
WITHOUT_CONDENSED = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont><glob>*/DejaVuSansCondensed*</glob></rejectfont></selectfont>
</fontconfig>
"""


@linux_only
class TimeBoxTest(ClockTestCase):
    def matched_font_file(self, environment):
        return subprocess.run(["fc-match", "-f", "%{file}", CONDENSED_FACE], env=environment,
                              capture_output=True, text=True, check=True).stdout

    def start_with_fonts(self, fontconfig_file=None):
        environment = dict(self.session.env)
        if fontconfig_file is not None:
            environment["FONTCONFIG_FILE"] = fontconfig_file
        saved, self.session.env = self.session.env, environment
        try:
            return self.start_clock(config_text(300, 200, show_time=1))[1]
        finally:
            self.session.env = saved

    def box_pixels(self, window, box_width, box_height):
        left = window.x + window.width // 2 - box_width // 2
        top = window.y + window.height // 2 - box_height // 2
        return self.probe.pixels(left, top, left + box_width, top + box_height)

    def assert_time_fits(self, window, box_width=BOX_WIDTH, box_height=BOX_HEIGHT):
        rows = wait_until(lambda: (lambda rows: rows if any(p != BLUE for row in rows for p in row)
                                   else None)(self.box_pixels(window, box_width, box_height)),
                          "the time to be drawn")
        edges = {"left": [row[0] for row in rows], "right": [row[-1] for row in rows],
                 "top": rows[0], "bottom": rows[-1]}
        shown = "\n".join(" ".join(row) for row in rows)
        for side, pixels in edges.items():
            self.assertEqual(set(pixels), {BLUE}, f"text pixels in the box's {side} edge:\n{shown}")
        # ... and fills it across, in the middle: a face fitted to a smaller box would leave a
        # wide margin on one side.
        inked = [x for x in range(box_width) if any(row[x] != BLUE for row in rows)]
        left_margin, right_margin = inked[0], box_width - 1 - inked[-1]
        self.assertGreaterEqual(len(range(inked[0], inked[-1] + 1)), box_width * 3 // 4, shown)
        self.assertLessEqual(abs(left_margin - right_margin), 2, shown)

    def test_time_fits_the_box_in_the_condensed_face(self):
        self.assertIn("DejaVuSansCondensed-Bold", self.matched_font_file(self.session.env))
        self.assert_time_fits(self.start_with_fonts())

    def test_time_fits_the_box_in_the_face_found_without_it(self):
        config = os.path.join(self.install.folder, "fonts.conf")
        with open(config, "w") as f:
            f.write(WITHOUT_CONDENSED)
        self.assertNotIn("Condensed", self.matched_font_file(dict(self.session.env,
                                                                  FONTCONFIG_FILE=config)))
        self.assert_time_fits(self.start_with_fonts(config))

    def test_time_fits_the_box_on_a_scaled_screen(self):
        # The form's font and the box grow alike with the screen's resolution: 54 by 24 at 150 %.
        self.session.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set",
                          "RESOURCE_MANAGER", "Xft.dpi:\t144\n"])
        self.addCleanup(self.session.run, ["xprop", "-root", "-remove", "RESOURCE_MANAGER"])
        self.assert_time_fits(self.start_with_fonts(), BOX_WIDTH * 3 // 2, BOX_HEIGHT * 3 // 2)
