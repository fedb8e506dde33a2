#!/usr/bin/python3
"""Plays BIK movies through a Bink program on a private desktop and watches the screen, the exit and the sound.

Checks, one per command:
  colours   a movie of three solid colours: screenshots during playback show each colour full screen, in order
            (with --chroma swapped, as the program shows them with Cr and Cb exchanged); the program ends by itself
            at the movie's end with status 0.
  escape    Escape held during a long movie ends the program within a moment, with status 0.
  unreadable  a text file named .bik brings up an error box; Return dismisses it and the program ends with status 0.
  sound     a movie with a tone track: SDL's disk audio driver receives sound that is not silence and lasts about
            as long as the movie played.
Run it on a private desktop:  with-desktop.sh bik_playback_e2e.py COMMAND PROGRAM TITLE [BIKWRITE] [--chroma ...]
"""
import argparse
import os
import subprocess
import tempfile
import time

from bik_checks import RATE, TOLERANCE, recipe
from bink_colours import shown_colour
from desktop import (ColourWatch, ProcessorWaits, Program, desktop_server_pid, disk_audio, fail, near, press_return_in,
                     run, s16_samples, screen_colours, solid, wait_for_error_box, write_movie)

SEGMENT_FRAMES = 40  # four seconds a colour: the first picture is slow to reach the screen
COLOURS = [(200, 28, 36), (40, 160, 90), (40, 68, 232)]  # chosen in bink_colours.py
CLEAR_COLOUR = (0, 1, 0)  # what the program presents once the movie is over
# How late a frame may reach the screen, seen from the middle of the screen read every few milliseconds, on a quiet
# machine, the sanitizers' build included. A clock 5 % off is 0.2 s off over one colour. On a busy one, a colour may
# be seen later by as long as the program, the X server and the watch waited for a processor meanwhile
# (ProcessorWaits): that much is allowed on top, and no more.
LATE_ALLOWANCE = 0.15
# How far back from a colour's sighting its lateness is looked for: a frame is late by what held it up after it fell
# due; a wait long before, the program has caught up on.
LATENESS_WINDOW = 0.5
# From the movie's end to the program's: closing the movie and the device, then the window.
CLOSE_ALLOWANCE = 1.0
# From Escape to the program's end, on a quiet machine, the sanitizers' build included; a busy one allows for the
# processor waits as above.
ESCAPE_ALLOWANCE = 1.5


def matches(colour, expected):
    return near(colour, expected, TOLERANCE)


def start(args, folder, movie, env=None):
    """The program started in a folder of its own, with `movie` chosen in its open-file dialog."""
    program = Program([args.program], folder, env)
    program.choose(args.title, movie)
    return program


def check_colours(args, folder):
    movie = os.path.join(folder, "colours.bik")
    write_movie(args.bikwrite, movie, recipe(3 * SEGMENT_FRAMES, [solid(c) for c in COLOURS]))
    expected = [shown_colour(c, args.chroma == "swapped") for c in COLOURS]
    with ProcessorWaits(os.getpid(), desktop_server_pid()) as waits, ColourWatch(expected, TOLERANCE) as watch:
        program = start(args, folder, movie)
        waits.add(program.process.pid)
        seen = []  # the expected colours shown full screen, each time one replaced another
        full_screen = []  # every colour that filled the screen, as it came
        deadline = time.monotonic() + 30
        while program.running() and time.monotonic() < deadline:
            colour = screen_colours(TOLERANCE)[1]
            if colour is not None and (not full_screen or not matches(colour, full_screen[-1])):
                full_screen.append(colour)
            for index, want in enumerate(expected):
                if matches(colour, want) and (not seen or seen[-1] != index):
                    seen.append(index)
        status = program.wait(5)
    print("colours seen full screen, in order:", full_screen)
    if seen != [0, 1, 2]:
        fail("expected %s one after another full screen, saw %s" % (expected, full_screen))
    if status != 0:
        fail("exit status %d" % status)
    # The colours change at frames 41 and 81, four seconds apart on the movie's clock. The movie ends when frame 119
    # of 120 falls due, 3.8 s after the second change: the program never shows the last two frames.
    if len(watch.first_seen) != 3:
        fail("the middle of the screen showed only %s of the colours" % sorted(watch.first_seen))
    second, third, end = watch.first_seen[1], watch.first_seen[2], program.end_time()
    segment = SEGMENT_FRAMES / RATE
    second_late = LATE_ALLOWANCE + waits.between(second - LATENESS_WINDOW, second)
    third_late = LATE_ALLOWANCE + waits.between(third - LATENESS_WINDOW, third)
    close = CLOSE_ALLOWANCE + waits.between(third, end)
    print("the second colour showed %.3f s (allowed %.1f s +- %.3f), the movie's end came %.3f s after the third "
          "showed (allowed %.1f s - %.3f + %.3f)"
          % (third - second, segment, max(second_late, third_late), end - third, (SEGMENT_FRAMES - 2) / RATE,
             third_late, close))
    # Each sighting is late by at most its allowance, so the time between two is off by at most the larger.
    if abs(third - second - segment) > max(second_late, third_late):
        fail("the second colour showed %.2f s; it is %.1f s of the movie" % (third - second, segment))
    rest = (SEGMENT_FRAMES - 2) / RATE
    if not rest - third_late <= end - third <= rest + close:
        fail("the program ended %.2f s after the third colour showed; the movie ends %.1f s after"
             % (end - third, rest))


def check_escape(args, folder):
    movie = os.path.join(folder, "long.bik")
    write_movie(args.bikwrite, movie, recipe(30 * RATE, [solid(COLOURS[0])]))
    program = start(args, folder, movie)
    want = shown_colour(COLOURS[0], False)
    deadline = time.monotonic() + 20
    while not matches(screen_colours(TOLERANCE)[1], want):
        if not program.running() or time.monotonic() > deadline:
            fail("the movie never showed full screen")
        time.sleep(0.1)
    with ProcessorWaits(os.getpid(), desktop_server_pid(), program.process.pid) as waits:
        subprocess.run(["xdotool", "keydown", "Escape"], check=True)
        pressed = time.monotonic()
        status = program.wait(5 + ESCAPE_ALLOWANCE)
        ended = program.end_time()
    subprocess.run(["xdotool", "keyup", "Escape"])
    took = ended - pressed
    allowed = ESCAPE_ALLOWANCE + waits.between(pressed, ended)
    print("ended %.2f s after Escape went down (allowed %.2f s)" % (took, allowed))
    if status != 0:
        fail("exit status %d:\n%s" % (status, program.output()))
    if took > allowed:
        fail("the program took %.2f s to end after Escape" % took)


def check_unreadable(args, folder):
    movie = os.path.join(folder, "notes.bik")
    with open(movie, "w") as f:
        f.write("These are notes about the movies, not a movie.\n")
    program = start(args, folder, movie)
    box = wait_for_error_box(program, 20)
    time.sleep(0.3)
    if not program.running():
        fail("the program ended while its error box was up")
    press_return_in(box)
    status = program.wait(5)
    if status != 0:
        fail("exit status %d" % status)


def check_sound(args, folder):
    movie = os.path.join(folder, "tone.bik")
    frames = 2 * RATE
    write_movie(args.bikwrite, movie, recipe(frames, [solid(COLOURS[1])], tone=440))
    sound = os.path.join(folder, "sound.raw")
    program = start(args, folder, movie, disk_audio(sound))
    status = program.wait(20)
    if status != 0:
        fail("exit status %d" % status)
    if not os.path.exists(sound):
        fail("no sound reached SDL's disk driver")
    with open(sound, "rb") as f:
        data = f.read()
    samples = s16_samples(data)
    loud = [i for i, s in enumerate(samples) if abs(s) > 300]
    if not loud:
        fail("only silence was played")
    span = (loud[-1] - loud[0]) / 22050
    # The program closes the movie when it reaches the last frame number, two frames before the end. Counted in
    # samples, the sound is the movie's own clock, whatever the machine's load: it is held to a frame of that.
    played = (frames - 2) / RATE
    print("sound lasted %.3f s; the movie played %.2f s" % (span, played))
    if abs(span - played) > 1 / RATE:
        fail("the sound lasted %.3f s, the movie played %.2f s" % (span, played))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("command", choices=["colours", "escape", "unreadable", "sound"])
    parser.add_argument("program")
    parser.add_argument("title")
    parser.add_argument("bikwrite", nargs="?")
    parser.add_argument("--chroma", choices=["standard", "swapped"], default="standard")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        {"colours": check_colours, "escape": check_escape, "unreadable": check_unreadable,
         "sound": check_sound}[args.command](args, folder)
    print("PASS")


if __name__ == "__main__":
    run(main)
