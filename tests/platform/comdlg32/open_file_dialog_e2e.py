#!/usr/bin/python3
"""The open-file dialog's stand-in, driven like a user: a typed file name is returned with the result 1 when
its path fits the 256-byte buffer (255 characters and the terminator) and gives the result 0 when it does not.
The dialog runs in a process of its own; a program killed while it shows takes its dialog off the screen.
Run on a private desktop: with-desktop.sh open_file_dialog_e2e.py PROBE"""
import os
import subprocess
import sys
import tempfile
import time

from desktop import Program, fail, run, wait_for_window, window_ids


def choose(probe, folder, name):
    """Types the file name into the dialog's location entry; Return picks it in the folder shown."""
    program = Program([probe, folder], folder)
    program.choose("Probe", name)
    program.wait(30)
    result, _, path = program.printed().rstrip("\n").partition(" ")
    return int(result), path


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
    for length, expected_result in [(255, 1), (256, 0)]:
        folder = folder_for_path_length(root, length, "movie.bik")
        result, path = choose(probe, folder, "movie.bik")
        expected_path = os.path.join(folder, "movie.bik") if expected_result else ""
        if (result, path) != (expected_result, expected_path):
            failures.append("path of %d characters: got %r, expected %r" % (length, (result, path), (expected_result, expected_path)))
    subprocess.run(["rm", "-rf", root])
    if failures:
        fail("\n".join(failures))
    print("a chosen path of 255 characters is returned; one of 256 gives 0; a killed program's dialog goes with it")


if __name__ == "__main__":
    run(main)
