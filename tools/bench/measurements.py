"""One run of each kind, on the desktop the benchmark runs on, each giving some of the table's figures:

- cost: the 10 s movie played to its end. CPU is user + system time of the player and its children, and peak
  RSS, both from wait4; wall time runs from the choice (ours) or the launch (peers) to the exit seen by wait4.
  CPU after the choice is that CPU less what ours and their dialog's process had spent when the choice was made
  (read from /proc just before the Return), a part that a peer, given the movie on its command line, has no
  counterpart for. For a peer it is its whole CPU.
- ends: the 1 s latency movie, its frames alternating between the two FRAME_COLOURS; screen_probe reads one
  pixel of the screen every millisecond and notes each change. First picture: from the choice (ours: the Return
  that picks the movie in the dialog, sent through XTest) or the launch (peers) to the first of those colours on
  the screen. Last frame -> exit: from the last change to one of them, the last movie picture the player
  showed, to the exit seen by wait4.
- escape: the 5 s latency movie; one second after its first picture, Escape goes in through XTest. Escape ->
  exit: from the moment the X server took the key to the exit seen by wait4.
- sync: the 64.5 s movie of a flash and a click each second (see sync.py): the offset at the start is the
  median over the seconds 0, 1 and 2, after 60 s over 60, 61 and 62.
Figures are in seconds here; the table shows milliseconds and megabytes where it says so."""
import os
import time

import movies
import probe
import sync
from desktop import Failure, near, samples_format
from players import Sound, finish, start


class Bench:
    """What every run needs: the programs' build, the benchmark's helpers, a scratch folder, the movies."""

    def __init__(self, tools, work, bench_movies):
        self.tools = tools
        self.probe = os.path.join(tools, "screen_probe")
        self.work = work
        self.movies = bench_movies


def _play_to_end(bench, player, build, movie, seconds, before=lambda: None):
    sound = Sound(bench.work, "sound")
    try:
        started = start(player, build, bench.tools, movie.path, bench.work, sound, before)
        usage, exited = finish(started, seconds)
        return started, usage, exited, sound
    except BaseException:
        sound.remove()
        raise


def cost(bench, player, build, fmt, report):
    movie = bench.movies[("cost", fmt)]
    started, usage, exited, sound = _play_to_end(bench, player, build, movie, 120)
    sound.remove()
    cpu = usage.ru_utime + usage.ru_stime
    return {"cpu": cpu, "cpu_after_choice": cpu - started.choosing_cpu, "wall": exited - started.reference,
            "rss": usage.ru_maxrss / 1024.0}


def ends(bench, player, build, fmt, report):
    movie = bench.movies[("ends", fmt)]
    watches = []
    before = lambda: watches.append(probe.trace(bench.probe, 60))
    try:
        started, _, exited, sound = _play_to_end(bench, player, build, movie, 60, before)
    finally:
        trace = watches[0].stop() if watches else []
    sound.remove()
    pictures = [moment for moment, colour in trace if moment >= started.reference
                and any(near(colour, frame, probe.TOLERANCE) for frame in movies.FRAME_COLOURS)]
    if not pictures:
        raise Failure("no picture of the movie showed")
    report("%d movie pictures seen of %d" % (len(pictures), movie.recipe.frames))
    figures = {"first": pictures[0] - started.reference, "last": exited - pictures[-1]}
    figures.update(told_moments(started, until=pictures[0]))
    return figures


MOMENT_LINE = "flickwright-moment "
MOMENT = "moment: "  # before the name of each moment on the way to the first picture among a run's figures
ESCAPE_MOMENT = "escape moment: "  # and of each after Escape


def told_moments(started, since=None, until=None, prefix=MOMENT):
    """Ours: the moments the program told (platform/trace/moments.h) from the choice, or from `since`, up to `until`
    (time.monotonic(); none: the end), each in seconds after its start and named after `prefix`; a moment told again
    is numbered."""
    start = started.reference if since is None else since
    moments = {}
    for line in started.program.output().splitlines():
        if not line.startswith(MOMENT_LINE):
            continue
        seconds, what = line[len(MOMENT_LINE):].split(" ", 1)
        if float(seconds) < start or (until is not None and float(seconds) > until):
            continue
        name, count = what, 1
        while prefix + name in moments:
            count += 1
            name = "%s (%d)" % (what, count)
        moments[prefix + name] = float(seconds) - start
    return moments


def escape(bench, player, build, fmt, report):
    movie = bench.movies[("escape", fmt)]
    sound = Sound(bench.work, "sound")
    watches = []
    before = lambda: watches.append(probe.wait_for_colours(bench.probe, 20, [movies.FRAME_COLOURS[0]]))
    started = start(player, build, bench.tools, movie.path, bench.work, sound, before)
    try:
        if watches[0].next_time() is None:
            raise Failure("the first picture never showed")
        time.sleep(1.0)
        pressed = probe.press(bench.probe, "Escape")
        _, exited = finish(started, 10)
        figures = {"escape": exited - pressed}
        figures.update(told_moments(started, since=pressed, prefix=ESCAPE_MOMENT))
        return figures
    finally:
        watches[0].stop()
        started.program.kill()
        sound.remove()


def sync_offsets(bench, player, build, fmt, report):
    movie = bench.movies[("sync", fmt)]
    watches = []
    before = lambda: watches.append(probe.trace(bench.probe, movies.SYNC_SECONDS + 60))
    try:
        started, _, _, sound = _play_to_end(bench, player, build, movie, movies.SYNC_SECONDS + 60, before)
    finally:
        trace = watches[0].stop() if watches else []
    try:
        recipe = movie.recipe
        reference = sync.reference_clicks(recipe.samples, samples_format(recipe), recipe.sound.rate)
        device = sync.DeviceSound(sound.raw, sound.log)
        by_second = sync.offsets(device, trace, reference, movies.FLASH_COLOUR, started.reference)
    except sync.Unmeasured as unmeasured:
        raise Failure(str(unmeasured))
    finally:
        sound.remove()
    seen = [moment - started.reference for moment in sync.flashes(trace, movies.FLASH_COLOUR)
            if moment >= started.reference]
    report("%d of %d seconds measured; first flash seen %.2f s after the %s; sound device paced at %.1f%% of real time"
           % (len(by_second), len(reference), seen[0] if seen else float("nan"),
              "choice" if player.dialog else "launch", device.pace() * 100))
    return {"sync_start": sync.offset_at(by_second, 0), "sync_60": sync.offset_at(by_second, 60)}


RUNS = {"cost": cost, "ends": ends, "escape": escape, "sync": sync_offsets}
