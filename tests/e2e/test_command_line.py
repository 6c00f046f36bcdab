"""The command line on a real display: --help and --version answer and end, an unknown option is
refused; none of them starts a clock, whichever program and backend it reaches."""

import os
import shutil
import subprocess
import unittest

from clock_program import LAUNCHER, PLATFORM, PROGRAM, exit_code
from clock_test_case import ClockTestCase, linux_only

NATIVE_PROGRAM = os.path.join(os.path.dirname(PROGRAM), "orvelle-wayland")


def project_version():
    """The version CMake took from the project, out of the build's cache."""
    cache = os.path.join(os.environ["ORVELLE_E2E_BUILD_DIR"], "CMakeCache.txt")
    with open(cache) as f:
        for line in f:
            if line.startswith("CMAKE_PROJECT_VERSION:STATIC="):
                return line.split("=", 1)[1].strip()
    raise AssertionError(f"no project version in {cache}")


def refusal(name, option):
    return f"{name}: unknown option '{option}'\nTry '{name} --help' for the options it takes.\n"


@linux_only
class CommandLineTest(ClockTestCase):
    def run_program(self, program, *arguments, env=None):
        """Runs the program to its end: (exit status, standard output, standard error)."""
        process = subprocess.run([*LAUNCHER, program, *arguments], cwd=self.session.work_dir,
                                 env=env or self.session.env, stdin=subprocess.DEVNULL,
                                 capture_output=True, text=True, timeout=60)
        return process.returncode, process.stdout, process.stderr

    def assert_no_clock(self):
        self.assertEqual(self.clock_windows(), [])
        self.assertIsNone(self.install.read_config())

    def test_help_and_version_answer_on_standard_output_and_start_no_clock(self):
        for option, answer in (("--help", "Usage: orvelle [--help | --version]\n"),
                               ("--version", f"Orvelle {project_version()}\n")):
            with self.subTest(option):
                status, out, err = self.run_program(self.install.program, option)
                self.assertEqual((status, err), (0, ""))
                self.assertEqual(out[:len(answer)], answer)
                self.assert_no_clock()

    def test_an_unknown_option_is_named_on_standard_error_with_status_2(self):
        for arguments in (["--bogus"], ["--help", "-v"], ["clock"]):
            with self.subTest(arguments):
                status, out, err = self.run_program(self.install.program, *arguments)
                unknown = next(a for a in arguments if a != "--help")
                self.assertEqual((status, out, err), (2, "", refusal("orvelle", unknown)))
                self.assert_no_clock()

    def test_the_answer_comes_before_the_choice_of_backend(self):
        # A forced backend that cannot run here would end with status 1 and its reason.
        env = dict(self.session.env, ORVELLE_BACKEND="wayland")
        env.pop("WAYLAND_DISPLAY", None)
        self.assertEqual(self.run_program(self.install.program, "--bogus", env=env),
                         (2, "", refusal("orvelle", "--bogus")))
        status, out, _ = self.run_program(self.install.program, "--help", env=env)
        self.assertEqual((status, out.splitlines()[0]), (0, "Usage: orvelle [--help | --version]"))

    @unittest.skipUnless(os.path.exists(NATIVE_PROGRAM), "the native Wayland program is not built")
    def test_the_native_wayland_program_answers_without_a_wayland_display(self):
        native = shutil.copy2(NATIVE_PROGRAM, self.install.folder)
        env = dict(self.session.env)
        env.pop("WAYLAND_DISPLAY", None)
        status, out, err = self.run_program(native, "--help", env=env)
        self.assertEqual((status, err), (0, ""))
        self.assertTrue(out.startswith("Usage: orvelle-wayland [--help | --version]\n"), out)
        self.assertIn("ORVELLE_BACKEND", out)
        self.assertEqual(self.run_program(native, "--version", env=env),
                         (0, f"Orvelle {project_version()}\n", ""))
        self.assertEqual(self.run_program(native, "--bogus", env=env),
                         (2, "", refusal("orvelle-wayland", "--bogus")))


@unittest.skipUnless(PLATFORM == "windows", "the Windows program's words open in a message box")
class WindowsCommandLineTest(ClockTestCase):
    def test_each_answer_opens_in_a_message_box_and_ends_with_the_same_status(self):
        for arguments, status in ((["--help"], 0), (["--version"], 0), (["--bogus"], 2)):
            with self.subTest(arguments):
                process = self.session.spawn([*LAUNCHER, self.install.program, *arguments],
                                             cwd=self.session.work_dir,
                                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                box = self.wait_for_message_box()
                self.assertTrue(box.shows_text())
                self.assertEqual(self.clock_windows(), [])
                box.dismiss()
                self.assertEqual(exit_code(process), status)
                self.assertIsNone(self.install.read_config())


if __name__ == "__main__":
    unittest.main()
