#!/usr/bin/python3
"""Each way a person starts a program opens its dialog in the folder they expect:
  its bare name, typed in a terminal                 the terminal's folder
  its bare name, from a desktop's menu               the home folder, where the menu starts programs
  a movie's path, relative or absolute, from a terminal or as a desktop's "Open With" gives it: the movie's folder
  its own path, with no movie                        the program's folder
Each case picks its movie in the dialog by its bare name, a name that exists nowhere else, so that the movie plays
only if the dialog opened in that folder; the program plays it and ends with status 0.
And a movie whose path is too long for the program, given on the command line and then picked in the dialog: the
line gives no folder, so the dialog opens in the current one; the pick is refused there, the dialog saying why and
staying open while the program waits; a second pick, by a short name, then plays.
Bare names are found through PATH, which holds the program's folder.
Run it on a private desktop:  with-desktop.sh open_with_e2e.py PROGRAM TITLE BIKWRITE
"""
import argparse
import os
import tempfile
import time

from bik_checks import RATE, TOLERANCE, recipe
from bink_colours import shown_colour
from desktop import Program, fail, hex_colour, near, run, screen_colours, solid, write_movie
from desktop.accessibility import press, text_of, window_of

COLOUR = (40, 160, 90)
SECONDS = 3
MOVIE = recipe(SECONDS * RATE, [solid(COLOUR)])
REFUSAL = "The path is too long for the program."

# What each case starts, the command's parts filled in: {name} the program's bare name, {program} its absolute path,
# {link} a link to it beside the movie, {movie} the movie's absolute path, {relative} the movie's path from the
# folder started in.
# name, the movie's folder, the movie, the folder started in, the command, whether that folder is the home folder
CASES = [
    ("bare name in a terminal in the movie's folder", "movies", "typed-here.bik", "movies", ["{name}"], False),
    ("bare name from a menu, in the home folder", "home", "in-home.bik", "home", ["{name}"], True),
    ("the movie's name, in its folder", "movies", "named-here.bik", "movies", ["{name}", "{relative}"], False),
    ("a relative movie path from another folder", "movies", "relative.bik", "elsewhere", ["{program}", "{relative}"],
     False),
    ("an absolute movie path, as Open With gives it", "movies", "opened-with.bik", "elsewhere", ["{name}", "{movie}"],
     False),
    ("an absolute movie path with blanks", "my movies", "opened with blanks.bik", "elsewhere",
     ["{program}", "{movie}"], False),
    ("its own path, with no movie", "program's folder", "beside-it.bik", "elsewhere", ["{link}"], False),
]


def start_in(program, folder, command, home=None):
    env = dict(os.environ, PATH=os.path.dirname(program) + os.pathsep + os.environ.get("PATH", ""))
    if home:
        env["HOME"] = home
    return Program(command, folder, env)


def plays(running, name, folder):
    """Waits for the movie on the screen and for the program's end with status 0."""
    want = shown_colour(COLOUR, False)
    chosen = time.monotonic()
    deadline = chosen + 20
    centres = []  # the other colours the middle of the screen showed meanwhile, each once, for a failure's account
    while not near(centre := screen_colours(TOLERANCE)[0], want, TOLERANCE):
        if centre not in centres:
            centres.append(centre)
        if not running.running():
            fail("%s: the program ended (status %d) %.1f s after the choice without showing the movie (%s); the "
                 "middle of the screen showed only %s:\n%s"
                 % (name, running.process.returncode, running.end_time() - chosen, hex_colour(want),
                    ", ".join("none" if c is None else hex_colour(c) for c in centres), running.output()))
        if time.monotonic() > deadline:
            fail("%s: the movie never showed; the dialog did not open in %s (the middle of the screen showed %s)"
                 % (name, folder, ", ".join("none" if c is None else hex_colour(c) for c in centres)))
        time.sleep(0.2)
    status = running.wait(SECONDS + 20)
    if status != 0:
        fail("%s: exit status %d" % (name, status))


def plays_the_movie_picked_by_name(program, title, bikwrite, root, case):
    name, movie_folder, movie_name, start_folder, command, is_home = case
    folder, start = os.path.join(root, movie_folder), os.path.join(root, start_folder)
    os.makedirs(folder, exist_ok=True)
    os.makedirs(start, exist_ok=True)
    movie = os.path.join(folder, movie_name)
    write_movie(bikwrite, movie, MOVIE)
    link = os.path.join(folder, os.path.basename(program))
    if "{link}" in command:
        os.symlink(program, link)
    parts = {"name": os.path.basename(program), "program": program, "link": link, "movie": movie,
             "relative": os.path.relpath(movie, start)}
    started = [part.format(**parts) for part in command]

    running = start_in(program, start, started, start if is_home else None)
    try:
        running.choose(title, movie_name)
        plays(running, name, folder)
    finally:
        running.kill()
    print("%s (%s, in %s): the dialog opened in %s; played, status 0" % (name, started, start, folder))


def path_of_length(root, length, name):
    """A path of exactly `length` characters to `name` under root, its folders made."""
    folder = root
    while length - len(os.path.join(folder, name)) > 110:
        folder = os.path.join(folder, "d" * 100)
    folder = os.path.join(folder, "d" * (length - len(os.path.join(folder, name)) - 1))
    os.makedirs(folder)
    return os.path.join(folder, name)


def refuses_a_path_too_long_then_plays_a_short_pick(program, title, bikwrite, root):
    start = os.path.join(root, "current")
    os.makedirs(start)
    short = "after-the-refusal.bik"
    write_movie(bikwrite, os.path.join(start, short), MOVIE)
    too_long = path_of_length(os.path.join(root, "long"), 300, "too-long.bik")
    write_movie(bikwrite, too_long, MOVIE)

    running = start_in(program, start, [os.path.basename(program), too_long])
    try:
        running.choose(title, too_long, taken=False)
        deadline = time.monotonic() + 20
        while (alert := window_of(running.process.pid, "alert")) is None:
            if not running.running():
                fail("a path of 300 characters: the program ended (status %d) instead of its dialog refusing the "
                     "path:\n%s" % (running.process.returncode, running.output()))
            if time.monotonic() > deadline:
                fail("a path of 300 characters: the dialog showed no message about it")
            time.sleep(0.2)
        said = text_of(alert)
        if REFUSAL not in said:
            fail("a path of 300 characters: the dialog's message says %r, not that it is too long" % said)
        if not press(alert, "OK"):
            fail("a path of 300 characters: the message has no OK button")
        # The button's action is only asked for: keys typed while the message is still up would go to it, and the
        # Return after them would only close it.
        deadline = time.monotonic() + 20
        while window_of(running.process.pid, "alert") is not None:
            if time.monotonic() > deadline:
                fail("a path of 300 characters: the message stayed up after its OK button was pressed")
            time.sleep(0.1)
        if not running.running():
            fail("a path of 300 characters: the program ended with the refusal, status %d"
                 % running.process.returncode)
        running.choose(title, short)
        plays(running, "the short pick after the refusal", start)
    finally:
        running.kill()
    print("a path of 300 characters on the command line and picked: refused in the dialog, which said %r and stayed "
          "open; %s, picked by name in the current folder, played, status 0" % (REFUSAL, short))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("title")
    parser.add_argument("bikwrite")
    args = parser.parse_args()
    program = os.path.abspath(args.program)
    for case in CASES:
        # A root of its own: no other case's movie is anywhere the dialog could open.
        with tempfile.TemporaryDirectory() as root:
            plays_the_movie_picked_by_name(program, args.title, args.bikwrite, root, case)
    with tempfile.TemporaryDirectory() as root:
        refuses_a_path_too_long_then_plays_a_short_pick(program, args.title, args.bikwrite, root)
    print("PASS")


if __name__ == "__main__":
    run(main)
