"""A home in a session's folder for the window manager or compositor the session starts."""

import os


def home_of_session(work_dir):
    """The variables that give a window manager or compositor a home in the session's folder:
    what it reads and writes of its own (settings, caches, key files) is then the session's,
    never the files of the user who runs the tests."""
    home = os.path.join(work_dir, "home")
    variables = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                 "XDG_CACHE_HOME": os.path.join(home, ".cache"),
                 "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
                 "XDG_STATE_HOME": os.path.join(home, ".local", "state")}
    for folder in variables.values():
        os.makedirs(folder, exist_ok=True)
    return variables
