#!/usr/bin/python3
"""The headless demo, run on one build: bik5, bik4 and rpl23 each play their demo movie and end with status 0, about
the movie's length after their playback window appeared; the moving bar's frames seen on the screen run from the
movie's first to the last the program shows, at the movie's rate; every screenshot taken during playback shows the
movie, not the blank screen; in the bars bik5 shows the written colours and bik4 the same planes with Cr and Cb
swapped; the sound of every run is not silence; a contact sheet is written.
    demo_e2e.py DEMO BUILD_DIR OUT_DIR
"""
import math
import os
import re
import subprocess
import sys
import wave

from bink_colours import BARS, shown_colour
from desktop import fail, near, read_picture, run, s16_samples

BLANK = {"bik5": (0, 1, 0), "bik4": (0, 1, 0), "rpl23": (0, 0, 0)}  # the Bink device's clear colour; DirectDraw's black
SHOT_SECONDS = [1, 4]
TOLERANCE = 12  # per channel: block coding of the bars, the shader and the scaling
SILENCE_RMS = 1000  # the writers' tones are a quarter of full scale, about 5800 RMS
SUMMARY_LINE = re.compile(r"^(\S+)\s+(\S+)\s+exit (\S+)\s+played\s+([\d.]+) s\s+bar frames (\d+) seen"
                          r"(?: \((\d+) to (\d+)\), one every ([\d.]+) s)?")


class Playback:
    """What a run of the demo must show: how many frames of the moving bar, at what rate, and the movie's length on
    its clock, from the first frame to the program's end."""

    def __init__(self, bar_frames, rate, seconds):
        self.bar_frames, self.rate, self.seconds = bar_frames, rate, seconds


# bars-and-tone.bik: 150 frames at 25 a second, the bars and then the moving bar from frame 75; a Bink program ends
# when frame 149 falls due, never showing the last two. moving-bar-and-tones.rpl: 90 frames at 15 a second, all shown.
PLAYBACK = {"bik5": Playback(147 - 75 + 1, 25, 148 / 25), "bik4": Playback(147 - 75 + 1, 25, 148 / 25),
            "rpl23": Playback(90, 15, 90 / 15)}
# From the playback window to the first frame (a Bink program makes its device and shaders first) and from the movie's
# end to the program's, together, with room for a build running beside the demo.
START_AND_CLOSE = 1.5
# The demo looks for the playback window every 0.2 s, so it may find it only after the movie began.
WINDOW_FOUND_LATE = 0.3
# Most frames seen, running to within half a second of either end: a frame shown only for a moment may be missed by
# the watch, and a player leaves out frames it is late with.
EDGE_SECONDS = 0.5
SEEN_AT_LEAST = 2 / 3


def summary(out):
    with open(os.path.join(out, "summary.txt")) as f:
        runs = {}
        for line in f:
            match = SUMMARY_LINE.match(line)
            if not match:
                fail("summary line %r is not in the expected form" % line)
            runs[match.group(1)] = match
    return runs


def blank_share(picture, blank):
    points = [(picture.width * (2 * i + 1) // 32, picture.height * (2 * j + 1) // 24) for i in range(16) for j in range(12)]
    return sum(near(picture.colour(x, y), blank, TOLERANCE) for x, y in points) / len(points)


def bar_colours(picture):
    """The colour at the middle of each of the eight bars; the movie's 4:3 pictures fill the 4:3 screen."""
    return [picture.colour(picture.width * (2 * i + 1) // 16, picture.height // 2) for i in range(8)]


def rms(path):
    with wave.open(path) as sound:
        data = sound.readframes(sound.getnframes())
    samples = s16_samples(data)
    return math.sqrt(sum(s * s for s in samples) / len(samples)) if samples else 0.0


def check_playback(variant, run, expected):
    """The run lasted about its movie's length and showed the moving bar's frames from first to last at its rate."""
    played = float(run.group(4))
    frame = 1 / expected.rate
    if not expected.seconds - frame - WINDOW_FOUND_LATE <= played <= expected.seconds + frame + START_AND_CLOSE:
        fail("%s played %.2f s; its movie is %.2f s" % (variant, played, expected.seconds))
    if not run.group(6):
        fail("%s showed no frame of the moving bar" % variant)
    first, last, every = int(run.group(6)), int(run.group(7)), float(run.group(8))
    span, seen = last - first + 1, int(run.group(5))
    if not expected.bar_frames - 2 * EDGE_SECONDS * expected.rate <= span <= expected.bar_frames or \
            seen < SEEN_AT_LEAST * expected.bar_frames:
        fail("%s showed %d of the moving bar's frames over a run of %d; it shows %d of them"
             % (variant, seen, span, expected.bar_frames))
    if abs(every * expected.rate - 1) > 0.05:
        fail("%s showed a frame every %.4f s; its movie has %d a second" % (variant, every, expected.rate))
    print("%s: played %.2f s, showed %s of the moving bar's %d frames over a run of %d, one every %.4f s"
          % (variant, played, run.group(5), expected.bar_frames, span, every))


def main():
    demo, build, out = sys.argv[1:4]
    finished = subprocess.run([demo, "--headless", "--build-dir", build, "--out", out], timeout=270)
    runs = summary(out)
    for variant in BLANK:
        if variant not in runs:
            fail("no summary line for %s" % variant)
        if runs[variant].group(3) != "0":
            fail("%s ended with status %s" % (variant, runs[variant].group(3)))
    if finished.returncode != 0:
        fail("the demo ended with status %d" % finished.returncode)
    for variant, expected in PLAYBACK.items():
        check_playback(variant, runs[variant], expected)

    for variant, blank in BLANK.items():
        for second in SHOT_SECONDS:
            share = blank_share(read_picture(os.path.join(out, "shots", "%s-%ds.png" % (variant, second))), blank)
            if share > 0.25:
                fail("%s at %d s: %.0f%% of the screen is the blank colour %s" % (variant, second, 100 * share, blank))

    standard = bar_colours(read_picture(os.path.join(out, "shots", "bik5-1s.png")))
    swapped = bar_colours(read_picture(os.path.join(out, "shots", "bik4-1s.png")))
    for name, seen, swap in [("bik5", standard, False), ("bik4", swapped, True)]:
        expected = [shown_colour(bar, swap) for bar in BARS]
        if not all(near(s, e, TOLERANCE) for s, e in zip(seen, expected)):
            fail("%s shows the bars as %s, expected %s" % (name, seen, expected))
    print("bars in bik5: %s\nbars in bik4: %s" % (standard, swapped))

    for variant in BLANK:
        loudness = rms(os.path.join(out, variant + ".wav"))
        print("%s sound: RMS %.0f" % (variant, loudness))
        if loudness < SILENCE_RMS:
            fail("the sound of %s is silence (RMS %.0f)" % (variant, loudness))
    sheet = subprocess.run(["identify", "-format", "%m %w %h", os.path.join(out, "contact-sheet.png")],
                           capture_output=True, text=True)
    if not sheet.stdout.startswith("PNG "):
        fail("no contact sheet: %s" % sheet.stderr.strip())
    print("PASS")


if __name__ == "__main__":
    run(main)
