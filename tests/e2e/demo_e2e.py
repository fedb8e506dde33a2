#!/usr/bin/python3
"""The headless demo, run on one build: bik5, bik4 and rpl23 each play their demo movie and end with status 0. It
judges what a busy machine cannot change, and reports every failure it finds rather than the first: the moving bar's
frames come on the screen in order, from the bar's first frame (a Bink program's within the bar's first half second)
to the last the program shows; the run lasts about the movie's length; the sound recorded is the movie's tone for as
long as the movie played; every screenshot taken during playback shows the movie, not the blank screen; in the bars
bik5 shows the written colours and bik4 the same planes with Cr and Cb swapped; a contact sheet holds the screenshots.
    demo_e2e.py DEMO BUILD_DIR OUT_DIR
"""
import itertools
import json
import math
import os
import re
import subprocess
import sys
import wave

from bink_colours import BARS, shown_colour
from desktop import bar_frames, fail, near, read_picture, run, s16_samples

BLANK = {"bik5": (0, 1, 0), "bik4": (0, 1, 0), "rpl23": (0, 0, 0)}  # the Bink device's clear colour; DirectDraw's black
SHOT_SECONDS = [1, 4]
TOLERANCE = 12  # per channel: block coding of the bars, the shader and the scaling
SILENCE_RMS = 1000  # the writers' tones are a quarter of full scale, about 5800 RMS
SUMMARY_LINE = re.compile(r"^(\S+)\s+\S+\s+exit (\S+)\s")


class Playback:
    """What a run of the demo must show: the moving bar from its first frame to the last the program shows, at the
    movie's rate; the movie's length on its clock, from its first frame to the program's end; its sound track's tone
    and length."""

    def __init__(self, first_bar, last_bar, rate, seconds, tone, track, first_passed_over=0):
        self.first_bar, self.last_bar, self.rate, self.seconds = first_bar, last_bar, rate, seconds
        self.tone, self.track = tone, track
        # How many of the bar's first frames the program may pass over: none where its first is the movie's.
        self.first_passed_over = first_passed_over


# bars-and-tone.bik: 150 frames at 25 a second and a 440 Hz tone, the bars and then the moving bar from frame 75; a
# Bink program ends when frame 149 falls due, never showing the last two. moving-bar-and-tones.rpl: 90 frames at 15 a
# second, all shown, and a 330 Hz tone. The Bink writer codes its tone on its transform's grid, 430 Hz.
# A Bink program passes over a picture its decoder marks late, and the bar's first comes mid-movie, where the whole
# picture changes: the costliest frame to decode, which a busy machine makes late. So a Bink program must show the
# bar from its first half second, not from its first frame; the player library never passes over a movie's first.
BINK_BAR = Playback(75, 147, 25, 148 / 25, 430, 6.0, first_passed_over=25 // 2)
PLAYBACK = {"bik5": BINK_BAR, "bik4": BINK_BAR, "rpl23": Playback(0, 89, 15, 89 / 15, 330, 6.0)}
# From the playback window to the first frame (a Bink program makes its device and shaders first) and from the movie's
# end to the program's, together, with room for a build running beside the demo.
START_AND_CLOSE = 1.5
# The run, from the playback window to the program's end, may be short of the movie by what the demo's search for the
# window misses, and long by START_AND_CLOSE and by a sound device that a busy machine slows down. Generous both
# ways: the sound recorded holds the movie's length exactly.
RUN_SHORT_BY = 1.0
RUN_LONG_BY = 0.5  # of the movie's length
# Zero samples in a row longer than this are silence the device played while paused or starved, not the tone's.
SILENT_RUN = 16
TONE_TOLERANCE = 0.04  # of the tone's frequency
# The sound may end short of the movie: a device that stalls leaves the movie's clock running on the wall clock, and
# the program may end the movie before the sound catches up. The last frame shown says whether the movie was played
# to its end.
SOUND_SHORT_BY = 0.5


def summary(out):
    """The exit status each run's summary line gives."""
    with open(os.path.join(out, "summary.txt")) as f:
        return {match.group(1): match.group(2) for match in map(SUMMARY_LINE.match, f) if match}


def blank_share(picture, blank):
    points = [(picture.width * (2 * i + 1) // 32, picture.height * (2 * j + 1) // 24) for i in range(16) for j in range(12)]
    return sum(near(picture.colour(x, y), blank, TOLERANCE) for x, y in points) / len(points)


def bar_colours(picture):
    """The colour at the middle of each of the eight bars; the movie's 4:3 pictures fill the 4:3 screen."""
    return [picture.colour(picture.width * (2 * i + 1) // 16, picture.height // 2) for i in range(8)]


def recorded_sound(path):
    """The movie's sound in a recording of the device, first channel: its seconds from the first sound to the last
    less the device's own silence, which a busy machine adds, its tone's frequency over them and its loudness."""
    with wave.open(path) as sound:
        rate, channels = sound.getframerate(), sound.getnchannels()
        samples = s16_samples(sound.readframes(sound.getnframes()))[::channels]
    heard = [i for i, s in enumerate(samples) if s != 0]
    if not heard:
        return 0.0, 0.0, 0.0
    tone = samples[heard[0]:heard[-1] + 1]
    runs = [(zero, sum(1 for _ in group)) for zero, group in itertools.groupby(tone, lambda s: s == 0)]
    length = len(tone) - sum(count for zero, count in runs if zero and count > SILENT_RUN)
    rises = sum(1 for a, b in zip(tone, tone[1:]) if a < 0 <= b)
    loudness = math.sqrt(sum(s * s for s in tone) / len(tone))
    return length / rate, rises * rate / length, loudness


def judge_bar(variant, record, expected):
    """The moving bar's frames came in order, from its first to the last the program shows; the problems found."""
    if not record["bar_moves"]:
        return ["%s showed no frame of the moving bar" % variant]
    frames = bar_frames(record["bar_moves"], record["bar_places"], expected.rate)
    # Numbered from where the first bar seen was: counted on from the bar's first frame, whose place it shares.
    shift = expected.first_bar + (frames[0] - expected.first_bar) % record["bar_places"] - frames[0]
    frames = [frame + shift for frame in frames]
    problems = []
    back = [(earlier, later) for earlier, later in zip(frames, frames[1:]) if later < earlier]
    if back:
        problems.append("%s showed %d of the moving bar's frames after a later one: %s" % (
            variant, len(back), ", ".join("%d after %d" % (later, earlier) for earlier, later in back[:5])))
    if not expected.first_bar <= frames[0] <= expected.first_bar + expected.first_passed_over:
        problems.append("%s first showed the moving bar's frame %d; its first is %d%s" % (
            variant, frames[0], expected.first_bar,
            ", and it may pass over %d after it" % expected.first_passed_over if expected.first_passed_over else ""))
    if frames[-1] != expected.last_bar:
        problems.append("%s last showed the moving bar's frame %d; the program shows it up to frame %d" % (
            variant, frames[-1], expected.last_bar))
    if problems:
        print("%s: the moving bar's frames as seen: %s" % (variant, frames))
    else:
        print("%s: the moving bar's frames %d to %d seen in order, %d of them" % (
            variant, frames[0], frames[-1], len(set(frames))))
    return problems


def judge_run(variant, record, expected, out):
    """The run's length, its sound and its screenshots; the problems found."""
    problems = []
    played = record["played"]
    if not expected.seconds - RUN_SHORT_BY <= played <= expected.seconds * (1 + RUN_LONG_BY) + START_AND_CLOSE:
        problems.append("%s played %.2f s; its movie is %.2f s" % (variant, played, expected.seconds))
    seconds, tone, loudness = recorded_sound(os.path.join(out, variant + ".wav"))
    print("%s: played %.2f s; its sound %.3f s of a %.0f Hz tone, RMS %.0f" % (variant, played, seconds, tone, loudness))
    if loudness < SILENCE_RMS:
        problems.append("the sound of %s is silence (RMS %.0f)" % (variant, loudness))
    elif abs(tone / expected.tone - 1) > TONE_TOLERANCE:
        problems.append("the sound of %s is a %.0f Hz tone; its movie's is %d Hz" % (variant, tone, expected.tone))
    # The program plays its sound until it ends the movie, and never beyond the track.
    if not expected.seconds - SOUND_SHORT_BY <= seconds <= expected.track + 1 / expected.rate:
        problems.append("the sound of %s lasted %.3f s; its movie played %.2f s of a %.1f s track" % (
            variant, seconds, expected.seconds, expected.track))
    for second in SHOT_SECONDS:
        shot = os.path.join(out, "shots", "%s-%ds.png" % (variant, second))
        if not os.path.exists(shot):
            problems.append("%s: no screenshot at %d s" % (variant, second))
            continue
        share = blank_share(read_picture(shot), BLANK[variant])
        if share > 0.25:
            problems.append("%s at %d s: %.0f%% of the screen is the blank colour %s" % (
                variant, second, 100 * share, BLANK[variant]))
    return problems


def judge_bars(out):
    problems = []
    for name, swap in [("bik5", False), ("bik4", True)]:
        shot = os.path.join(out, "shots", "%s-1s.png" % name)
        if not os.path.exists(shot):
            continue  # reported with the run
        seen = bar_colours(read_picture(shot))
        expected = [shown_colour(bar, swap) for bar in BARS]
        print("bars in %s: %s" % (name, seen))
        if not all(near(s, e, TOLERANCE) for s, e in zip(seen, expected)):
            problems.append("%s shows the bars as %s, expected %s" % (name, seen, expected))
    return problems


def judge_contact_sheet(out):
    """A PNG of the screenshots, a run to a row and a screenshot to a column, each tile 320 x 240 within 6 pixels."""
    sheet = subprocess.run(["identify", "-format", "%m %w %h", os.path.join(out, "contact-sheet.png")],
                           capture_output=True, text=True)
    fields = sheet.stdout.split()
    if len(fields) != 3 or fields[0] != "PNG":
        return ["no contact sheet: %s" % sheet.stderr.strip()]
    width, height = int(fields[1]), int(fields[2])
    tile_width, tile_height = 320 + 2 * 6, 240 + 2 * 6
    if width != len(SHOT_SECONDS) * tile_width or height < len(BLANK) * tile_height:
        return ["the contact sheet is %d x %d, not %d screenshots across and %d runs down" % (
            width, height, len(SHOT_SECONDS), len(BLANK))]
    return []


def main():
    demo, build, out = sys.argv[1:4]
    # What an earlier run left is not judged as this one's.
    for old in ("summary.txt", "runs.json"):
        if os.path.exists(os.path.join(out, old)):
            os.remove(os.path.join(out, old))
    finished = subprocess.run([demo, "--headless", "--build-dir", build, "--out", out], timeout=270)
    problems = [] if finished.returncode == 0 else ["the demo ended with status %d" % finished.returncode]
    statuses = summary(out) if os.path.exists(os.path.join(out, "summary.txt")) else {}
    records = {}
    if os.path.exists(os.path.join(out, "runs.json")):
        with open(os.path.join(out, "runs.json")) as f:
            records = json.load(f)
    for variant, expected in PLAYBACK.items():
        record = records.get(variant)
        if statuses.get(variant) != "0":
            problems.append("%s ended with status %s" % (variant, statuses.get(variant, "unknown: no summary line")))
        if record is None or record["status"] is None:
            problems.append("%s did not play: %s" % (variant, record["failure"] if record else "no record"))
            continue
        problems += judge_bar(variant, record, expected)
        problems += judge_run(variant, record, expected, out)
    problems += judge_bars(out)
    problems += judge_contact_sheet(out)
    if problems:
        fail("%d problem%s:\n  %s" % (len(problems), "s" if len(problems) > 1 else "", "\n  ".join(problems)))
    print("PASS")


if __name__ == "__main__":
    run(main)
