#!/usr/bin/python3
"""The RPL program, on a desktop, is given a written movie through its open-file dialog. First run: a screenshot
during playback shows the movie full screen (left half and right half in their colours, edge to edge), and Escape
ends it with status 0 within a moment of the key, long before its end. Second run: a short movie of a moving bar
plays to its end by itself, its frames from the first to the last at the movie's rate, and the program ends with
status 0 soon after.
Run it on a private desktop:  with-desktop.sh rpl_playback_e2e.py PROGRAM RPLWRITE
"""
import os
import subprocess
import sys
import tempfile
import time

from desktop import (MovingBarWatch, ProcessorWaits, Program, Recipe, Sound, desktop_server_pid, disk_audio, fail,
                     moving_bar, near, run, screenshot, sound_clock, split_lr, wait_for_window, write_movie)

TITLE = "Open Korrindal 2,3 RPL File"
DISPLAY_TITLE = "Sample Application"  # the exclusive display shows on the program's own window
TOLERANCE = 24  # per channel: 15-bit colour, then scaling to the screen
LEFT, RIGHT = (224, 32, 32), (32, 64, 224)
RATE = 15  # frames per second
SHORT_FRAMES = 45  # three seconds
# While sound plays, the library's clock moves a device buffer (at most 30 ms) at a time, so a frame can show that late.
SOUND_STEP = 0.03
# From the movie's end to the program's: the library shuts its sound and display down, then the program its window.
# On a busy machine, also as long as the program waited for a processor meanwhile (ProcessorWaits).
CLOSE_ALLOWANCE = 1.0
# A frame shown only for a moment may be missed by the watch, and a player leaves out frames it is late with.
SEEN_AT_LEAST = 2 / 3
# How long after a frame showed the watch may see it, on a busy machine.
WATCH_LATE = 0.1
LONG_FRAMES = 300  # twenty seconds
LONG = Recipe("rpl", (320, 240), LONG_FRAMES, [split_lr(LEFT, RIGHT)], RATE, Sound("tone440", 22050, 2), codec=124)
SHORT = Recipe("rpl", (320, 320), SHORT_FRAMES, [moving_bar((0x1c, 0x3c, 0x8c), (0xf0, 0xc0, 0x20))], RATE,
               Sound("tone300", 11025, 1, 8), codec=130)
# From Escape to the program's end: the library's call returns within a fiftieth of a second to the program, which
# looks at the key, then shuts the library's sound and display down and closes its window, on a busy machine. Far
# less than the movie has left when the key goes down, so that a program that plays on fails. On a busy machine, also
# as long as the program, the X server and the watch waited for a processor meanwhile (ProcessorWaits).
ESCAPE_ALLOWANCE = 1.5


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
    """Twenty seconds of movie and Escape once a screenshot has shown it, about two seconds in: the program ends
    within ESCAPE_ALLOWANCE of the key, where one that plays on takes the rest of the movie. Its sound goes to whatever
    device the machine has. Returns how long after Escape it ended."""
    movie = os.path.join(folder, "long.rpl")
    write_movie(rplwrite, movie, LONG)
    running = start_playback(program, folder, movie)
    started = time.monotonic()
    with ProcessorWaits(os.getpid(), desktop_server_pid(), running.process.pid) as waits:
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
        left = LONG_FRAMES / RATE - (escaped - started)
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        # Waits out the movie and the close after it, so that a program that plays on is seen to.
        status = running.wait(left + CLOSE_ALLOWANCE + 5)
    ended = running.end_time()
    took = ended - escaped
    allowed = ESCAPE_ALLOWANCE + waits.between(escaped, ended)
    if took > allowed:
        fail("the program ended %.2f s after Escape (allowed %.2f s), with %.1f s of the movie left when it went down"
             % (took, allowed, left))
    if status != 0:
        fail("status %d after Escape" % status)
    return took


def a_short_movie_plays_to_its_end(program, rplwrite, folder):
    """Three seconds of a moving bar, its sound through SDL's disk device (taken at the pace of real time), so that
    the sound clock paces it. Each frame is known on the screen by where its bar is, and timed by the sound written:
    a program starved of the processor writes its sound late along with its pictures, and the movie's length on
    that clock stays its length."""
    movie = os.path.join(folder, "short.rpl")
    write_movie(rplwrite, movie, SHORT)
    sound = os.path.join(folder, "short.raw")
    clock = sound_clock(sound, SHORT.sound.rate, SHORT.sound.channels)
    with ProcessorWaits(desktop_server_pid()) as waits, MovingBarWatch(SHORT.size[0], clock) as watch:
        running = start_playback(program, folder, movie, disk_audio(sound))
        waits.add(running.process.pid)
        status = running.wait(15)
    if status != 0:
        fail("status %d at the movie's end" % status)
    frames = sorted(watch.shown)
    if not frames:
        fail("no frame of the moving bar showed")
    # Most frames, running to within half a second of either end.
    late_frames = RATE // 2
    if frames[0] > late_frames or frames[-1] < SHORT_FRAMES - 1 - late_frames or \
            len(frames) < SEEN_AT_LEAST * SHORT_FRAMES:
        fail("%d frames showed, from %d to %d; the movie has %d" % (len(frames), frames[0], frames[-1], SHORT_FRAMES))
    frame_seconds = watch.frame_seconds()
    if abs(frame_seconds * RATE - 1) > 0.05:
        fail("frames came every %.4f s of sound; the movie has %d a second" % (frame_seconds, RATE))
    # When the first frame fell due, from the first frame seen, to the end of the sound written: the movie's length
    # and the close after it, on the sound's clock.
    began = watch.shown[frames[0]] - frames[0] / RATE
    played = os.path.getsize(sound) / (2 * SHORT.sound.rate) - began  # mono, 16-bit as the device takes it
    length = SHORT_FRAMES / RATE
    if not length - 1 / RATE - SOUND_STEP - WATCH_LATE <= played <= length + 1 / RATE + CLOSE_ALLOWANCE:
        fail("a %.1f s movie ended the program %.2f s of its sound after it began" % (length, played))
    # And on the wall clock, from the last move seen to the program's end: the last frame's time and the close.
    last_seen = watch.moves[-1][1]
    closed = running.end_time() - last_seen
    close_allowance = 1 / RATE + CLOSE_ALLOWANCE + waits.between(last_seen, running.end_time())
    if closed > close_allowance:
        fail("the program ended %.2f s after its last frame showed (allowed %.2f s)" % (closed, close_allowance))
    return frames, frame_seconds, played

def main():
    program, rplwrite = sys.argv[1:3]
    with tempfile.TemporaryDirectory() as folder:
        # A link keeps the program's folder, where the dialog opens, beside the movies.
        link = os.path.join(folder, "flickwright-rpl23")
        os.symlink(os.path.realpath(program), link)
        took = escape_ends_a_long_movie(link, rplwrite, folder)
        frames, frame_seconds, played = a_short_movie_plays_to_its_end(link, rplwrite, folder)
    print("PASS: Escape ended the first movie %.2f s after the key; the second showed %d frames from %d to %d, one "
          "every %.4f s, and ended the program %.2f s of its sound after it began"
          % (took, len(frames), frames[0], frames[-1], frame_seconds, played))


if __name__ == "__main__":
    run(main)
