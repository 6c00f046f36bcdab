"""What `cmake --install` writes: a desktop entry that names the installed program and icon under
the prefix installed into, and an uninstaller that removes exactly what that install wrote."""

import os
import shutil
import subprocess
import tempfile
import unittest

BUILD_DIR = os.environ.get("ORVELLE_E2E_BUILD_DIR", "")


def files_under(folder):
    return {os.path.relpath(os.path.join(top, name), folder)
            for top, _, names in os.walk(folder) for name in names}


def exec_words(value):
    """Exec= as a launcher reads it: string escapes, then words, a quoted one taking a backslash
    before any of the characters the entry format escapes, and %% for a per cent sign."""
    text = value.replace("\\\\", "\\")
    words, word, quoted, i = [], None, False, 0
    while i < len(text):
        c = text[i]
        if quoted and c == "\\" and i + 1 < len(text) and text[i + 1] in '"`$\\':
            word, i = word + text[i + 1], i + 2
            continue
        if c == '"':
            quoted, word = not quoted, word or ""
        elif c == " " and not quoted:
            if word is not None:
                words.append(word)
            word = None
        elif c == "%" and i + 1 < len(text) and text[i + 1] == "%":
            word, i = (word or "") + "%", i + 1
        else:
            word = (word or "") + c
        i += 1
    if word is not None:
        words.append(word)
    return words


def entry_values(path):
    with open(path) as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)


@unittest.skipUnless(BUILD_DIR, "needs ORVELLE_E2E_BUILD_DIR, the build to install from")
class InstallEntryTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="install-entry-")
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        self.environment = dict(os.environ, HOME=os.path.join(self.root, "home"),
                                XDG_CONFIG_HOME=os.path.join(self.root, "xdg"))

    def install(self, prefix):
        subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", prefix],
                       env=self.environment, check=True, stdout=subprocess.DEVNULL)

    def test_entry_is_valid_and_names_the_installed_program_and_icon(self):
        # The second prefix holds what the entry format must quote and escape.
        for name in ("prefix", "with space $ and %"):
            with self.subTest(name):
                prefix = os.path.join(self.root, name)
                self.install(prefix)
                entry = os.path.join(prefix, "share", "applications", "orvelle.desktop")
                validation = subprocess.run(["desktop-file-validate", entry],
                                            capture_output=True, text=True)
                self.assertEqual(validation.returncode, 0, validation.stdout + validation.stderr)
                self.assertEqual(validation.stdout.strip(), "")
                values = entry_values(entry)
                self.assertEqual(exec_words(values["Exec"]),
                                 [os.path.join(prefix, "bin", "orvelle")])
                self.assertTrue(os.access(os.path.join(prefix, "bin", "orvelle"), os.X_OK))
                self.assertTrue(values["Icon"].startswith(prefix + "/share/icons/hicolor/"))
                self.assertTrue(os.path.isfile(values["Icon"]), values["Icon"])
                for size in (16, 32, 48, 64, 128, 256):
                    self.assertTrue(os.path.isfile(os.path.join(
                        prefix, "share", "icons", "hicolor", f"{size}x{size}", "apps",
                        "orvelle.png")))

    def test_uninstall_removes_exactly_what_its_install_wrote(self):
        first, second = (os.path.join(self.root, name) for name in ("first", "second"))
        self.install(first)
        self.install(second)
        second_files = files_under(second)
        neighbour = os.path.join(first, "share", "applications", "other.desktop")
        with open(neighbour, "w") as f:
            f.write("[Desktop Entry]\n")
        settings = os.path.join(first, "lib", "orvelle", "ov.cnf")
        with open(settings, "w") as f:
            f.write("Orvelle config file.\r\n")

        subprocess.run([os.path.join(first, "lib", "orvelle", "uninstall")], check=True,
                       stdout=subprocess.DEVNULL)

        self.assertEqual(files_under(first),
                         {"share/applications/other.desktop", "lib/orvelle/ov.cnf"})
        self.assertEqual(files_under(second), second_files)
        self.assertFalse(os.path.lexists(os.path.join(first, "bin", "orvelle")))
        # Nothing outside the prefix without autostart.
        self.assertFalse(os.path.exists(self.environment["HOME"]))
        self.assertFalse(os.path.exists(self.environment["XDG_CONFIG_HOME"]))


if __name__ == "__main__":
    unittest.main()
