"""Counts the changes in a folder that wake a program watching it with inotify. The clock watches
the folder of the time zone file (/etc), where the system's tools also write other files (adding
a user writes several), and each of those wakes it though it concerns no zone: a measurement of
its wake-ups says how many of them came from there."""

import ctypes
import os
import struct

# What the clock's zone watch asks of the folder (src/rtl/os/posix/local_zone.cpp): IN_ATTRIB,
# IN_CLOSE_WRITE, IN_MOVED_FROM, IN_MOVED_TO, IN_CREATE, IN_DELETE and IN_ONLYDIR.
ZONE_FOLDER_EVENTS = 0x4 | 0x8 | 0x40 | 0x80 | 0x100 | 0x200 | 0x01000000
EVENT_HEADER = struct.Struct("iIII")

_libc = ctypes.CDLL(None, use_errno=True)


class FolderEvents:
    def __init__(self, folder):
        self._descriptor = _libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self._descriptor < 0:
            raise OSError(ctypes.get_errno(), "inotify_init1 failed")
        if _libc.inotify_add_watch(self._descriptor, os.fsencode(folder), ZONE_FOLDER_EVENTS) < 0:
            error = ctypes.get_errno()
            os.close(self._descriptor)
            raise OSError(error, f"cannot watch {folder}")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        os.close(self._descriptor)

    def take(self):
        """The number of changes since the watch began or since the last call."""
        count = 0
        while True:
            try:
                data = os.read(self._descriptor, 65536)
            except BlockingIOError:
                return count
            at = 0
            while at < len(data):
                at += EVENT_HEADER.size + EVENT_HEADER.unpack_from(data, at)[3]
                count += 1
