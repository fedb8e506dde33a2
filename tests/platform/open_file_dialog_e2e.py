#!/usr/bin/python3
"""The open-file dialog's stand-in, driven like a user: a typed file name is returned with the result 1 when
its path fits the 256-byte buffer (255 characters and the terminator) and gives the result 0 when it does not.
Run on a private desktop: with-desktop.sh open_file_dialog_e2e.py PROBE"""
import os
import subprocess
import sys
import tempfile
import time


def choose(probe, folder, name):
    process = subprocess.Popen([probe, folder], stdout=subprocess.PIPE, text=True)
    deadline = time.monotonic() + 30
    while True:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Probe$"], capture_output=True, text=True)
        if found.stdout.split():
            break
        if time.monotonic() > deadline:
            process.kill()
            sys.exit("FAIL: the dialog did not appear")
        time.sleep(0.2)
    window = found.stdout.split()[0]
    # Typing in the file chooser opens its location entry; Return then picks the typed name in the folder shown.
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
    subprocess.run(["xdotool", "key", "ctrl+l"], check=True)
    time.sleep(0.3)
    subprocess.run(["xdotool", "type", "--delay", "20", name], check=True)
    time.sleep(0.3)
    subprocess.run(["xdotool", "key", "Return"], check=True)
    output, _ = process.communicate(timeout=30)
    result, _, path = output.rstrip("\n").partition(" ")
    return int(result), path


def folder_for_path_length(root, length, name):
    """A folder under root such that folder/name is exactly length characters long."""
    folder = root
    while len(os.path.join(folder, name)) < length:
        step = min(100, length - len(os.path.join(folder, name)) - 1)
        folder = os.path.join(folder, "d" * max(step, 1))
    if len(os.path.join(folder, name)) != length:
        sys.exit("FAIL: test set-up could not make a path of %d characters" % length)
    os.makedirs(folder, exist_ok=True)
    open(os.path.join(folder, name), "wb").close()
    return folder


def main():
    probe = sys.argv[1]
    root = tempfile.mkdtemp(prefix="fw-dialog-")
    failures = []
    for length, expected_result in [(255, 1), (256, 0)]:
        folder = folder_for_path_length(root, length, "movie.bik")
        result, path = choose(probe, folder, "movie.bik")
        expected_path = os.path.join(folder, "movie.bik") if expected_result else ""
        if (result, path) != (expected_result, expected_path):
            failures.append("path of %d characters: got %r, expected %r" % (length, (result, path), (expected_result, expected_path)))
    subprocess.run(["rm", "-rf", root])
    for failure in failures:
        print("FAIL: " + failure, file=sys.stderr)
    if failures:
        sys.exit(1)
    print("a chosen path of 255 characters is returned; one of 256 gives 0")


if __name__ == "__main__":
    main()
