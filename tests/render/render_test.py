"""orvelle-render as its users call it: options, outputs and errors."""

import os
import subprocess
import tempfile
import unittest

RENDER = os.environ["ORVELLE_RENDER"]
HERE = os.path.dirname(os.path.abspath(__file__))


def render(*args):
    return subprocess.run([RENDER, *args], capture_output=True, text=True, timeout=60)


class RenderTest(unittest.TestCase):
    def test_rects_of_the_small_clock_at_ten_past_ten(self):
        with open(os.path.join(HERE, "small_10_10_40.rects")) as f:
            expected = f.read()
        for size in ("Small", "137"):
            result = render("--rects", "--size", size, "--time", "10:10:40")
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stdout, expected)

    def test_state_reflects_every_setting_of_the_file(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "ov.cnf"), "wb") as f:
                f.write(b"Orvelle config file.\r\nOffX 10\r\nOffY 20\r\nTimeColor $FF\r\n"
                        b"ClockColor -1\r\nShowTime 1\r\nShowSeconds 0\r\nSize Huge\r\n")
            result = render("--state", "--dir", folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.splitlines(), [
            "Left 10", "Top 20", "Width 250", "Height 250", "ClockColor -1", "TimeColor 255",
            "ShowTime 1", "ShowSeconds 0", "Size Huge"])

    def test_state_without_a_folder_keeps_the_defaults_and_lists_messages(self):
        result = render("--state", "--screen", "800x600")
        self.assertEqual(result.stdout.splitlines()[:2], ["Left 663", "Top 0"])
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "ov.cnf"), "wb") as f:
                f.write(b"Orvelle config file.\r\nOffY abc\r\n")
            result = render("--state", "--dir", folder)
            config = os.path.join(folder, "ov.cnf")
        # The box's text names the file on a line of its own.
        self.assertEqual(result.stdout.splitlines()[-2:],
                         ["message: 'abc' is not a valid integer value.",
                          f"while reading the settings from {config}"])

    def test_png_shows_the_clock(self):
        with tempfile.TemporaryDirectory() as folder:
            picture = os.path.join(folder, "clock.png")
            result = render("--png", picture, "--time", "10:10:40", "--time-box", "on")
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(picture, "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")

    def test_scale_builds_the_clock_at_the_screens_size(self):
        for scale, side in (("1", 137), ("1.25", 171), ("1.5", 206), ("1.75", 240), ("2", 274)):
            with self.subTest(scale=scale):
                state = render("--state", "--size", "Small", "--scale", scale)
                self.assertEqual(state.returncode, 0, state.stderr)
                self.assertIn(f"Width {side}\nHeight {side}\n", state.stdout)
                rects = render("--rects", "--size", "Small", "--time", "12:00:00",
                               "--scale", scale).stdout.splitlines()
                self.assertEqual(min(int(r.split()[1]) for r in rects), 0)
                self.assertEqual(max(int(r.split()[3]) for r in rects), side - side % 2)
        with open(os.path.join(HERE, "small_10_10_40.rects")) as f:
            self.assertEqual(render("--rects", "--size", "Small", "--time", "10:10:40",
                                    "--scale", "1").stdout, f.read())

    def test_bad_options_are_refused_with_status_2(self):
        for args in (["--rects", "--size", "Giant"], ["--rects", "--time", "25:00:00"],
                     ["--rects", "--seconds", "maybe"], ["--rects", "--png", "x.png"],
                     [], ["--rects", "--dir", "/nonexistent/folder"], ["--bogus"],
                     ["--rects", "--scale", "0"], ["--rects", "--scale", "1.3"],
                     ["--rects", "--scale", "two"]):
            with self.subTest(args=args):
                result = render(*args)
                self.assertEqual(result.returncode, 2)
                self.assertTrue(result.stderr.startswith("orvelle-render: "), result.stderr)


if __name__ == "__main__":
    unittest.main()
