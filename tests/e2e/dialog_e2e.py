#!/usr/bin/python3
"""Starts a program from a folder of movie files and checks its open-file dialog, then cancels it.

Checks: the dialog's window title; through the accessibility tree, the filter list (exactly the given
description) and the files listed in the initial folder (the program's folder: only the ones the filter
matches, in any letter case); Escape ends the program with status 0 within a few seconds; the program's
hidden main window was never mapped (an X event log of the root window shows it never taken up by the
window manager nor mapped). Run it on a private desktop, which has the session bus the accessibility tree needs:
    with-desktop.sh dialog_e2e.py PROGRAM TITLE FILTER --shown A B --hidden C D
"""
import argparse
import os
import re
import shutil
import subprocess
import tempfile
import time

from desktop import DIALOG_SECONDS, fail, run, window_ids
from desktop.accessibility import descendants, first, window_of

MAIN_WINDOW_TITLE = "Sample Application"
CANCEL_SECONDS = 5


def wait_for(what, probe, seconds, last_seen=lambda: None):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = probe()
        if result:
            return result
        time.sleep(0.2)
    seen = last_seen()
    fail("timed out waiting for " + what + ("" if seen is None else "; last seen: %r" % (seen,)))


def listed_files(dialog, names):
    """Which of the given file names the dialog's file list shows."""
    table = first(dialog, "table", "Files")
    if table is None:
        return set()
    return {node.get_name() for node in descendants(table) if node.get_role_name() == "table cell"} & set(names)


def mapped_window_ids(event_log):
    """Windows the window manager reparented or the server mapped, from `xev -root -event substructure`."""
    ids = set()
    for event in re.split(r"\n(?=\S)", event_log):
        if event.startswith(("ReparentNotify", "MapNotify")):
            match = re.search(r"event 0x[0-9a-f]+, window (0x[0-9a-f]+)", event)
            if match:
                ids.add(int(match.group(1), 16))
    return ids


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("title")
    parser.add_argument("filter")
    parser.add_argument("--shown", nargs="+", required=True)
    parser.add_argument("--hidden", nargs="+", required=True)
    args = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="flickwright-e2e-")
    for name in args.shown + args.hidden:
        open(os.path.join(folder, name), "wb").close()
    # A link keeps the folder it sits in as the program's folder, which the dialog opens on.
    program = os.path.join(folder, os.path.basename(args.program))
    os.symlink(os.path.abspath(args.program), program)

    event_log_path = os.path.join(folder, "x-events.log")
    with open(event_log_path, "w") as event_log:
        recorder = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"], stdout=event_log)
    time.sleep(0.3)

    process = subprocess.Popen([program], cwd=folder)
    try:
        dialogs = wait_for("the dialog titled %r" % args.title, lambda: window_ids(args.title), DIALOG_SECONDS)
        dialog = wait_for("the dialog in the accessibility tree", lambda: window_of(process.pid, "file chooser", args.title), 10)
        main_windows = window_ids(MAIN_WINDOW_TITLE, only_visible=False)
        if not main_windows:
            fail("the program made no main window titled %r" % MAIN_WINDOW_TITLE)

        combo = first(dialog, "combo box")
        if combo is None or combo.get_name() != args.filter:
            fail("filter shown is %r, expected %r" % (combo and combo.get_name(), args.filter))
        choices = [node.get_name() for node in descendants(combo) if node.get_role_name() == "menu item"]
        if choices != [args.filter]:
            fail("filter list is %r, expected only %r" % (choices, args.filter))

        names = args.shown + args.hidden
        wait_for("the matching files of the initial folder", lambda: set(args.shown) <= listed_files(dialog, names),
                 10, lambda: sorted(listed_files(dialog, names)))
        listed = listed_files(dialog, names)
        wrongly_listed = listed & set(args.hidden)
        if wrongly_listed:
            fail("the filter let through %s" % sorted(wrongly_listed))

        cancelled_at = time.monotonic()
        subprocess.run(["xdotool", "windowactivate", "--sync", str(dialogs[0]), "key", "Escape"], check=True)
        try:
            status = process.wait(timeout=CANCEL_SECONDS)
        except subprocess.TimeoutExpired:
            fail("the program still runs %d s after the dialog was cancelled" % CANCEL_SECONDS)
        if status != 0:
            fail("the program ended with status %d after the dialog was cancelled" % status)
        elapsed = time.monotonic() - cancelled_at
    finally:
        if process.poll() is None:
            process.kill()
        recorder.terminate()
        recorder.wait()
        with open(event_log_path) as event_log:
            ever_mapped = mapped_window_ids(event_log.read())
        shutil.rmtree(folder)

    if not set(dialogs) & ever_mapped:
        fail("the event log did not see the dialog mapped; it cannot tell about the main window")
    if set(main_windows) & ever_mapped:
        fail("the hidden main window was mapped")

    print("dialog %r, filter %r, listed %s; cancelled: status 0 after %.1f s; main window never mapped"
          % (args.title, args.filter, sorted(listed), elapsed))


if __name__ == "__main__":
    run(main)
