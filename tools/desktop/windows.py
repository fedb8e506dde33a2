"""The desktop's windows, found by their titles through xdotool and xwininfo."""
import os
import re
import subprocess
import sys
import time

from .checks import fail
from .processor import children, threads

# How long a program's open-file dialog may take to come up. It takes about a second; but the first GTK program on a
# new machine, beside a build, has taken over 30 s, and only a dialog that never comes is a fault.
DIALOG_SECONDS = 60
# A window that takes longer than this to come up is reported, though it is not a fault.
SLOW_WINDOW_SECONDS = 5


def window_ids(title, only_visible=True):
    """The X windows titled exactly `title`, visible ones only unless told otherwise."""
    command = ["xdotool", "search"] + (["--onlyvisible"] if only_visible else []) + ["--name", "^%s$" % re.escape(title)]
    # Windows come and go while xdotool walks the tree; a failed walk just finds nothing this time.
    found = subprocess.run(command, capture_output=True, text=True)
    return [int(line) for line in found.stdout.split()]


def window_named(name):
    """The id of a window with exactly this name (also UTF-8 names, which xdotool's search misses), or None."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    for line in tree.splitlines():
        fields = line.split(None, 1)
        if len(fields) == 2 and fields[1].startswith('"%s":' % name):
            return fields[0]
    return None


def wait_for_window(title, seconds, program=None):
    """The first visible window titled `title` within `seconds`; fails sooner if `program` ends meanwhile."""
    began = time.monotonic()
    deadline = began + seconds
    while time.monotonic() < deadline:
        found = window_ids(title)
        if found:
            took = time.monotonic() - began
            if took > SLOW_WINDOW_SECONDS:
                print("the window titled %r came up after %.1f s" % (title, took), file=sys.stderr)
            return found[0]
        if program is not None and not program.running():
            fail("the program ended (status %d) before a window titled %r appeared:\n%s"
                 % (program.process.returncode, title, program.output()))
        time.sleep(0.2)
    fail("no window titled %r within %d s%s" % (title, seconds, _what_there_was(program)))


def _what_there_was(program):
    """For a window that never came: the windows there were, and what the program and the processes it started
    were doing (each thread's state, kernel wait and system call) and had printed."""
    lines = ["", "windows:"]
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    lines += ["  " + line.strip() for line in tree.splitlines() if '"' in line][:40]
    if program is None:
        return "\n".join(lines)
    lines.append("processes:")
    pending = [program.process.pid]
    while pending:
        pid = pending.pop(0)
        try:
            with open("/proc/%d/cmdline" % pid, "rb") as f:
                command = f.read().replace(b"\0", b" ").decode(errors="replace").strip()
        except OSError:
            continue
        lines.append("  %d %s" % (pid, command[:200]))
        lines += ["    thread %d %s" % (tid, _thread_state(pid, tid)) for tid in threads(pid)]
        pending += children(pid)
    lines.append("the desktop's services:")
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/comm" % entry) as f:
                    comm = f.read().strip()
            except OSError:
                continue
            if comm.startswith(("dbus", "at-spi", "dconf", "openbox", "Xvfb", "gvfs", "xdg")):
                lines.append("  %s %s" % (entry, _thread_state(int(entry), entry)))
    output = program.output()
    if output:
        lines += ["it printed:", output[-3000:]]
    return "\n".join(lines)


def _thread_state(pid, tid):
    parts = []
    for name in ("comm", "wchan", "syscall"):
        try:
            with open("/proc/%d/task/%s/%s" % (pid, tid, name)) as f:
                parts.append("%s=%s" % (name, f.read().strip()[:80]))
        except OSError:
            pass
    try:
        with open("/proc/%d/task/%s/stat" % (pid, tid)) as f:
            parts.append("state=" + f.read().rsplit(")", 1)[1].split()[0])
    except (OSError, IndexError):
        pass
    return " ".join(parts)


def wait_for_error_box(program, seconds):
    """The program's error box (named "Error", the caption of a box shown without one of its own) once it is up;
    fails if the program ends first or no box comes within `seconds`."""
    deadline = time.monotonic() + seconds
    box = None
    while not box:
        box = window_named("Error")
        if not program.running():
            fail("the program ended without an error box:\n" + program.output())
        if time.monotonic() > deadline:
            fail("no error box appeared")
        time.sleep(0.2)
    return box


def press_return_in(window):
    """Activates the window and presses Return there: a box's default button."""
    subprocess.run(["xdotool", "windowactivate", "--sync", window], capture_output=True)
    subprocess.run(["xdotool", "key", "Return"], check=True)
