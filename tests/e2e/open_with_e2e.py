#!/usr/bin/python3
"""A movie's path on the command line, as a desktop's "open with" gives it, opens the program's dialog in the movie's
folder. Started from another folder with the path (absolute without and with blanks, and relative to the working
folder), the program plays the movie picked in its dialog by its bare name, a name that exists nowhere else, and
ends with status 0.
Run it on a private desktop:  with-desktop.sh open_with_e2e.py PROGRAM TITLE BIKWRITE
"""
import argparse
import os
import tempfile
import time

from bik_playback_e2e import RATE, TOLERANCE, hex_colour, screen_colours, write_movie
from bink_colours import shown_colour
from desktop import Program, fail, near, run

COLOUR = (40, 160, 90)
SECONDS = 3

# name, the movie's folder and file name, and whether the path given is relative to the working folder
CASES = [
    ("absolute path without blanks", "movies", "opened-with.bik", False),
    ("absolute path with blanks", "my movies", "opened with blanks.bik", False),
    ("relative path", "movies", "opened-relative.bik", True),
]


def plays_the_movie_picked_by_name(program, title, bikwrite, root, case):
    name, folder_name, movie_name, relative = case
    folder = os.path.join(root, folder_name)
    os.makedirs(folder, exist_ok=True)
    movie = os.path.join(folder, movie_name)
    write_movie(bikwrite, movie, SECONDS * RATE, ["solid:" + hex_colour(COLOUR)])
    elsewhere = os.path.join(root, "elsewhere")
    os.makedirs(elsewhere, exist_ok=True)
    path = os.path.relpath(movie, elsewhere) if relative else movie

    running = Program([program, path], elsewhere)
    try:
        running.choose(title, movie_name)
        want = shown_colour(COLOUR, False)
        deadline = time.monotonic() + 15
        while not near(screen_colours()[0], want, TOLERANCE):
            if not running.running():
                fail("%s: the program ended (status %d) without showing the movie:\n%s"
                     % (name, running.process.returncode, running.output()))
            if time.monotonic() > deadline:
                fail("%s: the movie never showed; the dialog did not open in %s" % (name, folder))
            time.sleep(0.2)
        status = running.wait(SECONDS + 10)
    finally:
        running.kill()
    if status != 0:
        fail("%s: exit status %d" % (name, status))
    print("%s (%r): the dialog opened in the movie's folder; played, status 0" % (name, path))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("title")
    parser.add_argument("bikwrite")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    with tempfile.TemporaryDirectory() as root:
        for case in CASES:
            plays_the_movie_picked_by_name(program, args.title, args.bikwrite, root, case)
    print("PASS")


if __name__ == "__main__":
    run(main)
