#!/usr/bin/python3
"""The RPL program, on a desktop, is given a written movie through its open-file dialog. First run: a screenshot
during playback shows the movie full screen (left half and right half in their colours, edge to edge), and Escape
ends it with status 0 long before its end. Second run: a short movie plays to its end by itself, in about its
length, with status 0.
Run it on a private desktop:  with-desktop.sh rpl_playback_e2e.py PROGRAM RPLWRITE
"""
import os
import subprocess
import sys
import tempfile
import time

from desktop import Program, disk_audio, fail, near, run, screenshot, wait_for_window

TITLE = "Open Korrindal 2,3 RPL File"
DISPLAY_TITLE = "Sample Application"  # the exclusive display shows on the program's own window
TOLERANCE = 24  # per channel: 15-bit colour, then scaling to the screen
LEFT, RIGHT = (224, 32, 32), (32, 64, 224)


def write_movie(rplwrite, path, *options):
    subprocess.run([rplwrite, path] + list(options), check=True, capture_output=True)


def start_playback(program, folder, movie, env=None):
    """The program with `movie` chosen in its dialog, once its full-screen display is up."""
    running = Program([program], folder, env)
    running.choose(TITLE, movie)
    wait_for_window(DISPLAY_TITLE, 20, running)
    return running


def expect_colours(shot, points):
    for x, y, expected in points:
        seen = shot.colour(x, y)
        if not near(seen, expected, TOLERANCE):
            fail("pixel %d,%d is %s, expected %s" % (x, y, seen, expected))


def escape_ends_a_long_movie(program, rplwrite, folder):
    """Twenty seconds of movie, Escape after the screenshot; sound goes to whatever device the machine has."""
    movie = os.path.join(folder, "long.rpl")
    write_movie(rplwrite, movie, "--codec", "124", "--size", "320x240", "--frames", "300",
                "--content", "split-lr:e02020,2040e0", "--sound", "22050:16:2:tone440")
    running = start_playback(program, folder, movie)
    started = time.monotonic()
    time.sleep(2)
    shot = screenshot()
    if shot is None:
        fail("no screenshot")
    width, height = shot.width, shot.height
    # The 640 x 480 display fills a 4:3 screen: the colours reach every edge.
    expect_colours(shot, [(4, 4, LEFT), (width // 4, height // 2, LEFT), (width // 2 - 8, height - 4, LEFT),
                          (width // 2 + 8, 4, RIGHT), (width * 3 // 4, height // 2, RIGHT),
                          (width - 4, height - 4, RIGHT)])
    escaped = time.monotonic()
    subprocess.run(["xdotool", "key", "Escape"], check=True)
    status = running.wait(5)
    if status != 0:
        fail("status %d after Escape" % status)
    if time.monotonic() - escaped >= 3:
        fail("playback went on after Escape")
    if time.monotonic() - started >= 18:
        fail("Escape did not end playback before the movie's end")


def a_short_movie_plays_to_its_end(program, rplwrite, folder):
    """Two seconds of movie, its sound through SDL's disk device (taken at the pace of real time, written nowhere),
    so that the sound clock paces it; closing that device takes it about 2 s."""
    movie = os.path.join(folder, "short.rpl")
    write_movie(rplwrite, movie, "--codec", "130", "--size", "320x320", "--frames", "30",
                "--content", "solid:20c040", "--sound", "11025:8:1:tone300")
    running = start_playback(program, folder, movie, disk_audio("/dev/null"))
    started = time.monotonic()
    status = running.wait(15)
    if status != 0:
        fail("status %d at the movie's end" % status)
    elapsed = time.monotonic() - started
    if not 1.2 < elapsed < 8:
        fail("a 2 s movie played in %.2f s" % elapsed)
    return elapsed


def main():
    program, rplwrite = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as folder:
        # A link keeps the program's folder, where the dialog opens, beside the movies.
        link = os.path.join(folder, "flickwright-rpl23")
        os.symlink(os.path.realpath(program), link)
        escape_ends_a_long_movie(link, rplwrite, folder)
        elapsed = a_short_movie_plays_to_its_end(link, rplwrite, folder)
    print("PASS: Escape ended the first movie after its screenshot; the second played to its end in %.2f s" % elapsed)


if __name__ == "__main__":
    run(main)
