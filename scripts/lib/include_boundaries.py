#!/usr/bin/env python3
"""Checks what the files under src/ include against the tree's boundaries; prints each offence
as FILE:LINE: what is wrong, and exits 1 if there is one.

- Backends are the folders of src/vcl other than the layer's own (platform, engine), and each
  system's folder of src/rtl/os. Everything else under src/ is portable: it includes the C++
  standard library and the tree's portable headers, nothing of a toolkit, a system or a backend.
- The clock's own folders reach the component layer through its interface only: vcl/platform
  is what the backends implement for the layer, vcl/engine what some of them implement it with.
- Neither the layer nor its backends include the clock's folders.

usage: include_boundaries.py SRC_DIR"""

import re
import sys
from pathlib import Path

LAYER_FOLDERS_OF_VCL = {"platform", "engine"}
CLOCK_FOLDERS = {"app", "clock", "commands", "geometry", "settings"}
LAYER_INSIDES = ("vcl/platform/", "vcl/engine/")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:<([^>]*)>|"([^"]*)"|(.*))')
# The C++ standard library's headers have short lower-case names without a suffix.
STANDARD_HEADER = re.compile(r"^[a-z_]+$")


def backend_folders(src):
    """The folders, relative to src and ending in "/", that hold platform code."""
    folders = [f"vcl/{d.name}/" for d in (src / "vcl").iterdir()
               if d.is_dir() and d.name not in LAYER_FOLDERS_OF_VCL]
    folders += [f"rtl/os/{d.name}/" for d in (src / "rtl" / "os").iterdir() if d.is_dir()]
    return tuple(sorted(folders))


def offences(src, path, backends):
    """(line number, what is wrong) for each include of the file at path that crosses a boundary."""
    name = path.relative_to(src).as_posix()
    portable = not name.startswith(backends)
    in_clock = name.split("/")[0] in CLOCK_FOLDERS
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        system, own, unreadable = match.groups()
        if unreadable is not None:
            yield number, "an include this check cannot read"
        elif system is not None:
            if portable and not STANDARD_HEADER.match(system):
                yield number, f"<{system}> in portable code, which includes only the C++ library"
        elif in_clock and own.startswith(LAYER_INSIDES):
            yield number, f'"{own}" in the clock: the layer\'s inside, not its interface'
        elif not in_clock and own.split("/")[0] in CLOCK_FOLDERS:
            yield number, f'"{own}" from the layer: it never reaches into the clock'
        elif portable and own.startswith(backends):
            yield number, f'"{own}" is a backend\'s header, included from portable code'
        elif portable and not (src / own).is_file():
            yield number, f'"{own}" is no header of the tree (they are named from src/)'


def main():
    src = Path(sys.argv[1]).resolve()
    backends = backend_folders(src)
    found = False
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".inc"):
            continue
        for number, offence in offences(src, path, backends):
            print(f"{path.relative_to(src.parent)}:{number}: {offence}")
            found = True
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
