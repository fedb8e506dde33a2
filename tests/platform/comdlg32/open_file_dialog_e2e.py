#!/usr/bin/python3
"""The open-file dialog's stand-in, driven like a user: a typed file name is returned with the result 1 when
its path fits the 256-byte buffer (255 characters and the terminator), and the choice listener hears it first. One
that does not fit is refused in the dialog, which says why and stays open while the program waits; cancelled then,
the call gives 0 and the listener hears nothing.
The dialog runs in a process of its own; a program killed while it shows takes its dialog off the screen.
Run on a private desktop: with-desktop.sh open_file_dialog_e2e.py PROBE"""
import os
import subprocess
import sys
import tempfile
import time

from desktop import Program, fail, run, wait_for_window, window_ids
from desktop.accessibility import press, text_of, window_of

REFUSAL = "The path is too long for the program."


def answer(program):
    """The call's result and path, and the paths the choice listener heard before it returned."""
    program.wait(30)
    lines = program.printed().rstrip("\n").split("\n")
    result, _, path = lines[-1].partition(" ")
    heard = [line[len("heard "):] for line in lines[:-1] if line.startswith("heard ")]
    return int(result), path, heard


def choose(probe, folder, name):
    """Types the file name into the dialog's location entry; Return picks it in the folder shown."""
    program = Program([probe, folder], folder)
    program.choose("Probe", name)
    return answer(program)


def refused_while_the_program_waits(probe, folder, name):
    """None when picking the file brings up the dialog's refusal, saying why, while the program waits, and
    cancelling after it gives the result 0; else what went wrong."""
    program = Program([probe, folder], folder)
    try:
        program.choose("Probe", name, taken=False)
        deadline = time.monotonic() + 10
        while (alert := window_of(program.process.pid, "alert")) is None:
            if not program.running():
                return "the dialog answered %r instead of refusing the path" % (answer(program),)
            if time.monotonic() > deadline:
                return "the dialog showed no message about the path"
            time.sleep(0.2)
        said = text_of(alert)
        if REFUSAL not in said:
            return "the dialog's message says %r, not that the path is too long" % said
        if not press(alert, "OK") or not program.running():
            return "the message could not be dismissed, or the program did not wait"
        if not press(window_of(program.process.pid, "file chooser", "Probe"), "Cancel"):
            return "the dialog was gone, or had no Cancel button, once its message was dismissed"
        cancelled = answer(program)
        return None if cancelled == (0, "", []) else "cancelled after the refusal, the call gave %r" % (cancelled,)
    finally:
        program.kill()


def folder_for_path_length(root, length, name):
    """A folder under root such that folder/name is exactly length characters long."""
    folder = root
    while len(os.path.join(folder, name)) < length:
        step = min(100, length - len(os.path.join(folder, name)) - 1)
        folder = os.path.join(folder, "d" * max(step, 1))
    if len(os.path.join(folder, name)) != length:
        fail("test set-up could not make a path of %d characters" % length)
    os.makedirs(folder, exist_ok=True)
    open(os.path.join(folder, name), "wb").close()
    return folder


def dialog_goes_with_its_program(probe, folder):
    """None when the dialog leaves the screen within 2 s of its program being killed; else what went wrong."""
    program = Program([probe, folder], folder)
    wait_for_window("Probe", 30, program)
    program.kill()
    deadline = time.monotonic() + 2
    while window_ids("Probe", only_visible=False):
        if time.monotonic() > deadline:
            return "the dialog stayed on the screen after its program was killed"
        time.sleep(0.05)
    return None


def main():
    probe = sys.argv[1]
    root = tempfile.mkdtemp(prefix="fw-dialog-")
    failures = []
    left = dialog_goes_with_its_program(probe, root)
    if left:
        failures.append(left)
    fits = folder_for_path_length(root, 255, "movie.bik")
    chosen = choose(probe, fits, "movie.bik")
    chosen_path = os.path.join(fits, "movie.bik")
    if chosen != (1, chosen_path, [chosen_path]):
        failures.append("path of 255 characters: got %r" % (chosen,))
    refused = refused_while_the_program_waits(probe, folder_for_path_length(root, 256, "movie.bik"), "movie.bik")
    if refused:
        failures.append("path of 256 characters: " + refused)
    subprocess.run(["rm", "-rf", root])
    if failures:
        fail("\n".join(failures))
    print("a chosen path of 255 characters is returned, the listener hearing it first; one of 256 is refused in the dialog, saying why, while the "
          "program waits; a killed program's dialog goes with it")


if __name__ == "__main__":
    run(main)
