"""Reads a program's windows through the desktop's accessibility tree (AT-SPI), as a screen reader would: the
windows of a program or of the dialog process it started, what they say, and their buttons. Needs the session bus
that with-desktop.sh starts."""
import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def descendants(node, depth=0):
    yield node
    if depth > 40:
        return
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from descendants(child, depth + 1)


def parent_of(pid):
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return int(stat.read().rpartition(")")[2].split()[1])
    except (OSError, ValueError, IndexError):
        return None


def windows_of(pid):
    """The top-level windows of the program `pid` and of the processes it started (its dialog's)."""
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or pid not in (app.get_process_id(), parent_of(app.get_process_id())):
            continue
        for j in range(app.get_child_count()):
            window = app.get_child_at_index(j)
            if window is not None:
                yield window


def window_of(pid, role, name=None):
    """The program's window in this role ("file chooser", "alert") and with this name, if it shows one."""
    for window in windows_of(pid):
        if window.get_role_name() == role and (name is None or window.get_name() == name):
            return window
    return None


def first(root, role, name=None):
    for node in descendants(root):
        if node.get_role_name() == role and (name is None or node.get_name() == name):
            return node
    return None


def text_of(window):
    """Everything the window's labels say, one label a line."""
    return "\n".join(node.get_name() for node in descendants(window) if node.get_role_name() == "label")


def press(window, button):
    """Presses the push button named `button` in the window; false when there is no window or no such button."""
    found = None if window is None else first(window, "push button", button)
    if found is None:
        return False
    actions = found.get_action_iface()
    return actions is not None and actions.do_action(0)
