#!/usr/bin/python3
"""headless.py OUT_DIR: on the current desktop (a private one: run it under tools/desktop/with-desktop.sh),
plays the demo movies in OUT_DIR with bik5, bik4 and rpl23 in turn, each chosen in the program's own dialog,
and writes into OUT_DIR screenshots during playback (shots/), a contact sheet of them, each run's sound as a
WAV and a summary line per run: its exit status, the seconds from its playback window to its end, and the frames
of the moving bar seen on the screen, known by where the bar is, and how far apart they came by the sound played.
runs.json holds the same for a check to read, with every move of the bar in the order seen.
Expects the programs linked into OUT_DIR as flickwright-VARIANT. Exits 1 unless every run ended with status 0."""
import json
import os
import subprocess
import sys
import time
from collections import namedtuple

from desktop import (Failure, MovingBarWatch, Program, bar_frames, disk_audio, screenshot, sound_clock, wait_for_window,
                     write_wav)
from movies import BARS_AND_TONE, MOVIES, MOVING_BAR_AND_TONES

# playback_window: the window the program plays in, whose appearance starts the clock; movie: the file's name.
Run = namedtuple("Run", "variant dialog_title playback_window movie")
RUNS = [Run("bik5", "Open Korrindal 5 BIK File", "Sample Application", BARS_AND_TONE),
        Run("bik4", "Open Korrindal 4 BIK File", "Sample Application", BARS_AND_TONE),
        Run("rpl23", "Open Korrindal 2,3 RPL File", "Sample Application", MOVING_BAR_AND_TONES)]
SHOT_SECONDS = [1, 4]  # after the playback window appears: the bars, then the moving bar
LABEL_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def shot_path(out, variant, second):
    return os.path.join(out, "shots", "%s-%ds.png" % (variant, second))


def play(run, out):
    """Plays one run; returns its exit status, the seconds from the playback window to the program's end, the watch
    of the moving bar's frames and when the playback window appeared (time.monotonic())."""
    movie = MOVIES[run.movie]
    raw = os.path.join(out, ".%s-sound.raw" % run.variant)
    wav = os.path.join(out, run.variant + ".wav")
    for old in (raw, wav):
        if os.path.exists(old):
            os.remove(old)
    # The sound paces the pictures: frames are timed by the sound written, which a busy machine slows down with them.
    with MovingBarWatch(movie.size[0], sound_clock(raw, movie.sound.rate, movie.sound.channels)) as watch:
        program = Program([os.path.join(out, "flickwright-" + run.variant)], out, disk_audio(raw))
        try:
            program.choose(run.dialog_title, os.path.join(out, run.movie))
            wait_for_window(run.playback_window, 20, program)
            started = time.monotonic()
            for second in SHOT_SECONDS:
                time.sleep(max(0.0, started + second - time.monotonic()))
                shot = screenshot()
                if shot is None:
                    raise Failure("no screenshot at %d s" % second)
                shot.save(shot_path(out, run.variant, second))
            status = program.wait(movie.frames / movie.rate + 20)
            played = program.end_time() - started
        finally:
            program.kill()
    if os.path.exists(raw):
        write_wav(raw, wav, movie.sound.rate, movie.sound.channels)
        os.remove(raw)
    return status, played, watch, started


def frames_seen(watch, rate):
    """The summary's account of the moving bar's frames seen."""
    frames = bar_frames(watch.moves, watch.positions, rate)
    if not frames:
        return "bar frames 0 seen"
    back = sum(1 for earlier, later in zip(frames, frames[1:]) if later < earlier)
    return "bar frames %d seen, %s, one every %.4f s" % (
        len(set(frames)), "%d after a later one" % back if back else "in order", watch.frame_seconds() or 0)


def write_contact_sheet(out, path):
    tiles = []
    for run in RUNS:
        for second in SHOT_SECONDS:
            shot = shot_path(out, run.variant, second)
            if os.path.exists(shot):
                tiles += ["-label", "%s  %s  at %d s" % (run.variant, run.movie, second), shot]
    if os.path.exists(path):
        os.remove(path)
    if not tiles:
        return False  # no run got as far as its first screenshot
    subprocess.run(["montage", "-font", LABEL_FONT, "-pointsize", "13", "-background", "#303030", "-fill", "white"]
                   + tiles + ["-tile", "%dx" % len(SHOT_SECONDS), "-geometry", "320x240+6+6", "-depth", "8", path], check=True)
    return True


def main():
    out = sys.argv[1]
    os.makedirs(os.path.join(out, "shots"), exist_ok=True)
    for old in os.listdir(os.path.join(out, "shots")):
        os.remove(os.path.join(out, "shots", old))
    lines = []
    records = {}
    clean = True
    for run in RUNS:
        print("demo: %s plays %s" % (run.variant, run.movie), flush=True)
        # A dialog that never came is reported in full and the program started once more: on a machine made a
        # moment ago, the first program's dialog has twice not come within a minute (in nine such runs), and what
        # holds it up is not known yet; the report says what every process was doing.
        for attempt in (1, 2):
            again = ""
            try:
                status, played, watch, started = play(run, out)
                frames = frames_seen(watch, MOVIES[run.movie].rate)
                failure = "" if status == 0 else "  (ended with status %d)" % status
                # Where the bar showed and when, in seconds after the playback window appeared.
                records[run.variant] = {"status": status, "played": played, "bar_places": watch.positions,
                                        "bar_moves": [[here, when - started] for here, when in watch.moves],
                                        "started_again": attempt > 1}
                if attempt > 1:
                    again = "  (started again: its dialog did not come the first time)"
                break
            except Failure as trouble:
                print("demo: %s: %s" % (run.variant, trouble), file=sys.stderr, flush=True)
                if attempt == 1 and str(trouble).startswith("no window titled %r" % run.dialog_title):
                    print("demo: %s: its dialog did not come; starting it once more" % run.variant, flush=True)
                    continue
                status, played, frames = "-", 0.0, "bar frames 0 seen"
                failure = "  (failed: %s)" % str(trouble).split("\n", 1)[0]
                records[run.variant] = {"status": None, "failure": str(trouble)}
        clean = clean and status == 0
        lines.append("%-6s %-28s exit %s  played %5.2f s  %s%s%s" % (run.variant, run.movie, status, played, frames,
                                                                      failure, again))
    summary = os.path.join(out, "summary.txt")
    with open(summary, "w") as f:
        f.write("\n".join(lines) + "\n")
    with open(os.path.join(out, "runs.json"), "w") as f:
        json.dump(records, f)
    sheet = os.path.join(out, "contact-sheet.png")
    sheet_written = write_contact_sheet(out, sheet)
    wavs = [os.path.join(out, run.variant + ".wav") for run in RUNS]
    print("\n".join(lines))
    print("demo: contact sheet  %s" % (sheet if sheet_written else "none: no run got as far as its screenshots"))
    print("demo: sound          %s" % "  ".join(wav for wav in wavs if os.path.exists(wav)))
    print("demo: summary        %s" % summary)
    sys.exit(0 if clean else 1)


if __name__ == "__main__":
    main()
