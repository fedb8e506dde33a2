#!/usr/bin/python3
"""Flickwright's benchmark: flickwright-bik5 and flickwright-rpl23 against ffplay and mpv, one after the other on one
private desktop (Xvfb with openbox, 1024x768 unless --screen says otherwise, started by
tools/desktop/with-desktop.sh), on movies written with the project's own writers (30 frames a second; 640x480 BIK
and 320x240 RPL with Escape 124 video, the sizes each program fills the screen with). It prints one table, a row per
player and format, each figure the median of the runs, then each of our programs' ratios to the cheaper peer (by
CPU) on its format. It is a tool, not a test: nothing in it passes or fails.

Columns, and how each is seen:
  CPU s          user + system time of the player and its children (wait4), playing the 10 s movie of mixed
                 content (colour bars, a moving bar, a checkerboard) with a tone, to its end; ours include
                 their open-file dialog
  play CPU s     that CPU less what ours and their dialog's process had spent by the choice (from /proc, just
                 before the Return): what a peer, given the movie on its command line, does too. Peers: CPU s
  wall s         that run from the choice (ours) or the launch (peers) to the exit seen by wait4
  RSS MB         that run's peak resident set (wait4)
  first ms       the choice -> the movie's first picture on the screen (peers: the launch -> it), in a 1 s movie
                 whose frames alternate between two colours. The choice is the Return that picks the movie in
                 our dialog, sent through XTest and timed when the X server took it. The screen is one pixel
                 (the middle of its top half: 512,192 on 1024x768), read every millisecond with XGetImage by
                 screen_probe, which notes each change
  last ms        the last picture of that movie the player showed (the last change to one of its colours) ->
                 the exit seen by wait4
  Esc ms         Escape, sent through XTest one second into a 5 s movie -> the exit seen by wait4
  A/V 0 s ms     sound minus picture, at the start (seconds 0-2) and after 60 s (seconds 60-62) of a 64.5 s
  A/V 60 s ms    movie with a one-frame white flash and a click at every second; positive: sound late. The
                 flash is seen on the pixel. The sound goes to SDL's disk audio driver (SDL_AUDIODRIVER=disk),
                 which writes a device buffer, then sleeps for its playing time; a preloaded library
                 (disk_audio_log.so) times each write. A buffer is taken to play in the span after its write,
                 as on a device that plays one buffer while the next is filled; the click's place in it does
                 the rest. Onsets are matched with the writer's own account of the movie's sound (sync.py).
Every player plays its sound through the disk driver in every run. The peers play with -fs -autoexit (ffplay)
and --fs --no-config --no-osc --osd-level=0 --ao=sdl --audio-format=s16 with Escape bound to quit (mpv).
Times are on CLOCK_MONOTONIC throughout.

The sync movie runs 64.5 s, so it plays --sync-runs times (default 1, which keeps the whole benchmark near ten
minutes); each A/V figure is the median over the runs of the median over its window's three seconds. The peers
play it in the first of the formats chosen. A run that fails, or a figure it could not give, is named under
the table and left out of the medians."""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
DEFAULT_SCREEN = "1024x768"


def screen_size(text):
    """(width, height) of a --screen value; None unless it is WIDTHxHEIGHT, both at least 640."""
    try:
        size = tuple(int(side) for side in text.split("x"))
    except ValueError:
        return None
    return size if len(size) == 2 and min(size) >= 640 else None


if __name__ == "__main__" and os.environ.get("FLICKWRIGHT_BENCH_DESKTOP") != "1":
    # Everything runs on one private desktop of its own, whatever DISPLAY this was started from; its launcher puts
    # the desktop harness on the import path, so nothing of the tree is imported before. Only the desktop's size
    # is read here: the whole command line, a bad --screen included, is read on the desktop.
    screen_option = argparse.ArgumentParser(add_help=False)
    screen_option.add_argument("--screen", default=DEFAULT_SCREEN)
    screen = screen_option.parse_known_args()[0].screen
    os.environ["FLICKWRIGHT_BENCH_DESKTOP"] = "1"
    desktop = os.path.join(ROOT, "tools", "desktop", "with-desktop.sh")
    os.execv(desktop, [desktop, "--screen", (screen if screen_size(screen) else DEFAULT_SCREEN) + "x24",
                       sys.executable, os.path.abspath(__file__)] + sys.argv[1:])

import shutil  # noqa: E402
import statistics  # noqa: E402
import tempfile  # noqa: E402
import time  # noqa: E402

import measurements  # noqa: E402
import movies  # noqa: E402
import probe  # noqa: E402
from desktop import Failure  # noqa: E402
from players import PEERS, PLAYERS  # noqa: E402

COLUMNS = [  # figure, heading, scale, format
    ("cpu", "CPU s", 1, "%.2f"),
    ("cpu_after_choice", "play CPU s", 1, "%.2f"),
    ("wall", "wall s", 1, "%.2f"),
    ("rss", "RSS MB", 1, "%.0f"),
    ("first", "first ms", 1000, "%.0f"),
    ("escape", "Esc ms", 1000, "%.0f"),
    ("last", "last ms", 1000, "%.0f"),
    ("sync_start", "A/V 0 s ms", 1000, "%+.0f"),
    ("sync_60", "A/V 60 s ms", 1000, "%+.0f"),
]
RATIO_FIGURES = ["cpu", "cpu_after_choice", "wall", "rss", "first", "escape", "last"]
FIGURE_CHOICES = ["cost", "first", "last", "escape", "sync"]  # first and last come from the same run


class Row:
    """One line of the table: a player on one format, from one build."""

    def __init__(self, player, fmt, build, baseline=False):
        self.player, self.fmt, self.build, self.baseline = player, fmt, build, baseline
        self.label = "%s%s %s" % (player.name, " (baseline)" if baseline else "", fmt.upper())
        self.values = {}  # figure -> [seconds or MB per run]

    @property
    def ours(self):
        return self.player.dialog is not None

    def median(self, figure):
        values = self.values.get(figure, [])
        return statistics.median(values) if values else None


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=3, help="runs of each movie but the sync one (default 3)")
    parser.add_argument("--sync-runs", type=int, default=1, help="runs of the 64.5 s sync movie (default 1)")
    parser.add_argument("--players", default=",".join(p.name for p in PLAYERS),
                        help="comma-separated, from %(default)s")
    parser.add_argument("--formats", default=",".join(movies.FORMATS), help="comma-separated, from %(default)s")
    parser.add_argument("--figures", default=",".join(FIGURE_CHOICES),
                        help="comma-separated, from %(default)s: cost is CPU, wall time and RSS")
    parser.add_argument("--build-dir", default=os.path.join(ROOT, "build", "default"),
                        help="the build whose programs, writers and helpers run (default build/default)")
    parser.add_argument("--baseline-build-dir", help="another build whose bik5 and rpl23 get rows of their own")
    parser.add_argument("--movies", help="folder for the movies (default BUILD_DIR/bench-movies)")
    parser.add_argument("--screen", default=DEFAULT_SCREEN, help="the private desktop's size, WIDTHxHEIGHT (default "
                        "%(default)s); the pixel watched is the middle of the screen's top half")
    parser.add_argument("-v", "--verbose", action="store_true", help="print every run's figures as it ends")
    args = parser.parse_args()
    choices = (("--players", args.players, [p.name for p in PLAYERS]), ("--formats", args.formats, movies.FORMATS),
               ("--figures", args.figures, FIGURE_CHOICES))
    for name, chosen, allowed in choices:
        unknown = [item for item in chosen.split(",") if item not in allowed]
        if unknown:
            parser.error("%s: unknown %s" % (name, ", ".join(unknown)))
    if args.runs < 1 or args.sync_runs < 1:
        parser.error("--runs and --sync-runs take 1 or more")
    args.screen_size = screen_size(args.screen)
    if args.screen_size is None:
        parser.error("--screen takes WIDTHxHEIGHT, at least 640x480")
    args.build_dir = os.path.abspath(args.build_dir)
    args.baseline_build_dir = args.baseline_build_dir and os.path.abspath(args.baseline_build_dir)
    args.movies = os.path.abspath(args.movies or os.path.join(args.build_dir, "bench-movies"))
    return args


def missing_programs(args):
    tools = os.path.join(args.build_dir, "tools", "bench")
    needed = [os.path.join(tools, "screen_probe"), os.path.join(tools, "disk_audio_log.so"),
              os.path.join(args.build_dir, "tools", "moviewriters", "bik", "bikwrite"),
              os.path.join(args.build_dir, "tools", "moviewriters", "rpl", "rplwrite")]
    for build in filter(None, (args.build_dir, args.baseline_build_dir)):
        needed += [os.path.join(build, "variants", "flickwright-" + name) for name in ("bik5", "rpl23")]
    missing = [path for path in needed if not os.access(path, os.X_OK)]
    missing += [name for name in PEERS if name in args.players.split(",") and not shutil.which(name)]
    return missing


def make_rows(args):
    chosen, formats = args.players.split(","), args.formats.split(",")
    rows = []
    for fmt in formats:
        for player in PLAYERS:
            if player.name in chosen and fmt in player.formats:
                rows.append(Row(player, fmt, args.build_dir))
                if player.dialog and args.baseline_build_dir:
                    rows.append(Row(player, fmt, args.baseline_build_dir, baseline=True))
    return rows


def schedule(args, rows):
    """The runs in order, as (row, kind): rounds of every row in turn, so that a change in the machine's load
    falls on all of them alike; the long sync runs last."""
    figures = args.figures.split(",")
    kinds = [kind for kind, wanted in (("cost", "cost"), ("ends", "first"), ("ends", "last"), ("escape", "escape"))
             if wanted in figures]
    kinds = list(dict.fromkeys(kinds))
    runs = [(row, kind) for _ in range(args.runs) for row in rows for kind in kinds]
    if "sync" in figures:
        first_format = args.formats.split(",")[0]
        sync_rows = [row for row in rows if row.ours or row.fmt == first_format]
        runs += [(row, "sync") for _ in range(args.sync_runs) for row in sync_rows]
    return runs


def describe(figures):
    return ", ".join("%s %s" % (heading, fmt % (figures[figure] * scale)) for figure, heading, scale, fmt in COLUMNS
                     if figures.get(figure) is not None)


def run_all(args, rows, bench):
    failures = []
    runs = schedule(args, rows)
    for number, (row, kind) in enumerate(runs, 1):
        label = "[%d/%d] %s %s" % (number, len(runs), row.label, kind)
        print(label + " ...", file=sys.stderr, flush=True)
        notes = []
        try:
            figures = measurements.RUNS[kind](bench, row.player, row.build, row.fmt, notes.append)
        except Failure as failure:
            failures.append("%s: %s" % (label, failure))
            print("  failed: %s" % failure, file=sys.stderr, flush=True)
            continue
        for figure, value in figures.items():
            if value is not None:
                row.values.setdefault(figure, []).append(value)
        unmeasured = [heading for figure, heading, _, _ in COLUMNS if figure in figures and figures[figure] is None]
        if unmeasured:
            failures.append("%s: no %s (%s)" % (label, ", ".join(unmeasured), "; ".join(notes)))
        if args.verbose:
            print("  " + "; ".join([describe(figures)] + notes), file=sys.stderr, flush=True)
    return failures


def table(rows, args):
    shown = [column for column in COLUMNS if any(row.values.get(column[0]) for row in rows)]
    label_width = max(len(row.label) for row in rows)
    lines = ["%-*s" % (label_width, "") + "".join("%13s" % heading for _, heading, _, _ in shown)]
    for row in rows:
        cells = []
        for figure, _, scale, fmt in shown:
            value = row.median(figure)
            cells.append("%13s" % ("-" if value is None else fmt % (value * scale)))
        lines.append("%-*s" % (label_width, row.label) + "".join(cells))
    lines += ratios(rows)
    return "\n".join(lines)


def ratios(rows):
    lines = []
    for row in (row for row in rows if row.ours):
        peers = [peer for peer in rows if not peer.ours and peer.fmt == row.fmt and peer.values]
        costed = [peer for peer in peers if peer.median("cpu") is not None]
        # Without CPU figures there is no cheaper peer: each gets its line.
        for peer in [min(costed, key=lambda peer: peer.median("cpu"))] if costed else peers:
            lines.append(_ratio_line("%s / %s" % (row.label, peer.label), row, peer))
        if row.baseline:
            now = next(r for r in rows if r.ours and not r.baseline and r.player is row.player and r.fmt == row.fmt)
            lines.append(_ratio_line("%s / %s" % (now.label, row.label), now, row))
    heading = "Ratios, below 1 where the first does better (the peer: the cheaper by CPU on the same format):"
    return ["", heading] + lines if lines else []


def breakdowns(rows):
    """Ours: where the time from the choice to the first picture, and from Escape to the exit, goes, by the moments
    each program told on its way (medians over the runs, in the order they came), then what the benchmark saw."""
    kinds = [(measurements.MOMENT, "first", "from the choice to the first picture", "the first picture seen"),
             (measurements.ESCAPE_MOMENT, "escape", "from Escape to the exit", "the exit seen")]
    lines = []
    for row in (row for row in rows if row.ours):
        for prefix, figure, span, seen in kinds:
            moments = sorted((row.median(name), name[len(prefix):]) for name in row.values if name.startswith(prefix))
            if not moments:
                continue
            if row.median(figure) is not None:
                moments.append((row.median(figure), seen))
            lines.append("%s, %s (medians, ms; step):" % (row.label, span))
            before = 0.0
            for seconds, what in moments:
                lines.append("  %7.1f  %+6.1f  %s" % (seconds * 1000, (seconds - before) * 1000, what))
                before = seconds
    return "\n".join(lines)


def _ratio_line(name, row, other):
    headings = dict((figure, heading) for figure, heading, _, _ in COLUMNS)
    parts = []
    for figure in RATIO_FIGURES:
        mine, theirs = row.median(figure), other.median(figure)
        if mine is not None and theirs:
            parts.append("%s %.2f" % (headings[figure].rsplit(" ", 1)[0], mine / theirs))
    return "  %s: %s" % (name, ", ".join(parts) if parts else "no figures in common")


def main():
    args = parse_arguments()
    width, height = args.screen_size
    probe.POINT = (width // 2, height // 4)
    missing = missing_programs(args)
    if missing:
        sys.exit("bench: missing %s (build the default preset; tools/setup --packages bench installs ffplay and mpv)"
                 % ", ".join(missing))
    started = time.monotonic()
    bench_movies = movies.write(args.build_dir, args.movies)
    rows = make_rows(args)
    work = tempfile.mkdtemp(prefix="flickwright-bench-")
    try:
        bench = measurements.Bench(os.path.join(args.build_dir, "tools", "bench"), work, bench_movies)
        failures = run_all(args, rows, bench)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print()
    builds = os.path.relpath(args.build_dir, ROOT) + (" (baseline: %s)" % os.path.relpath(args.baseline_build_dir, ROOT)
                                                      if args.baseline_build_dir else "")
    print("Medians of %d runs (sync: %d) of %s on a %s screen; ms are milliseconds, A/V is sound minus picture "
          "(+: sound late)." % (args.runs, args.sync_runs, builds, args.screen))
    print(table(rows, args))
    breakdown = breakdowns(rows)
    if breakdown:
        print()
        print(breakdown)
    if failures:
        print("\nRuns or figures left out:")
        for failure in failures:
            print("  " + failure)
    print("\nThe benchmark took %.0f s." % (time.monotonic() - started))


if __name__ == "__main__":
    main()
