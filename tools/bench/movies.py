"""The benchmark's movies, written with the project's own writers into one folder and kept there until the
writers or these recipes change: for each format (BIK, and RPL with Escape 124 video), a 10 s movie of mixed
content for the cost, two short ones for the latencies and a long one for sound against picture."""
import os
from collections import namedtuple

from desktop import COLOUR_BARS, Recipe, Sound, flash, moving_bar, pattern, solid, write_movies

FORMATS = ("bik", "rpl")
RATE = 30  # frames a second, every movie
# The latency movies' frames: the short one alternates these, so that every new picture shows on the screen as
# a change; the one for Escape shows only the first.
FRAME_COLOURS = ((0x30, 0xb0, 0x50), (0xc0, 0x30, 0xa0))
FLASH_BACKGROUND, FLASH_COLOUR = (0x20, 0x20, 0x20), (0xff, 0xff, 0xff)
FLASH_EVERY = RATE  # a flash at each whole second, frame 0 included
SYNC_SECONDS = 64.5  # flashes and clicks at 0 .. 64 s: three past the 60 s mark with time to spare
# 32000 Hz makes every power-of-two device buffer a whole number of milliseconds, the unit SDL's disk driver
# sleeps in: at 22050 Hz it would run about 1% fast and drift from any player that keeps to the wall clock.
SYNC_SAMPLE_RATE = 32000
TONE = Sound("tone440")
CLICKS = Sound("clicks1000", SYNC_SAMPLE_RATE)

# A benchmark movie: where it is written, and its recipe; for the sync movie the recipe's `samples` is the writer's
# own account of its sound (mono), where the clicks are looked up.
BenchMovie = namedtuple("BenchMovie", "path recipe")

COST_CONTENT = ([COLOUR_BARS] * 100 + [moving_bar((0x1c, 0x3c, 0x8c), (0xf0, 0xc0, 0x20))] * 100
                + [pattern((0xf0, 0xf0, 0xf0), (0xc0, 0x20, 0x40))] * 100)


def _frames(contents):
    """Contents that both writers show contents[i] on frame i for: one fills every frame; else one a frame."""
    return contents[:1] if len(set(contents)) == 1 else contents


def _movie(fmt, size, contents, sound, samples=None):
    return Recipe(fmt, size, len(contents), _frames(contents), RATE, sound, codec=124 if fmt == "rpl" else None,
                  samples=samples)


def recipes(folder):
    """Every benchmark movie by (purpose, format); purposes: cost, ends, escape, sync."""
    flashes = [flash(FLASH_BACKGROUND, FLASH_COLOUR, FLASH_EVERY)] * int(SYNC_SECONDS * RATE)
    ends = [solid(FRAME_COLOURS[i % 2]) for i in range(RATE)]  # 1 s
    escape = [solid(FRAME_COLOURS[0])] * (5 * RATE)  # longer than any wait for Escape
    # RPL movies are 320x240, the size the RPL program places to fill its 640x480 display (a taller picture is
    # shown from its bottom half), so that every player shows the whole movie full screen.
    movies = {
        ("cost", "bik"): ("cost.bik", _movie("bik", (640, 480), COST_CONTENT, TONE)),
        ("cost", "rpl"): ("cost.rpl", _movie("rpl", (320, 240), COST_CONTENT, TONE)),
        ("ends", "bik"): ("ends.bik", _movie("bik", (640, 480), ends, TONE)),
        ("ends", "rpl"): ("ends.rpl", _movie("rpl", (320, 240), ends, TONE)),
        ("escape", "bik"): ("escape.bik", _movie("bik", (640, 480), escape, TONE)),
        ("escape", "rpl"): ("escape.rpl", _movie("rpl", (320, 240), escape, TONE)),
        ("sync", "bik"): ("sync.bik", _movie("bik", (320, 240), flashes, CLICKS,
                                             os.path.join(folder, "sync-bik-sound.f32"))),
        ("sync", "rpl"): ("sync.rpl", _movie("rpl", (320, 240), flashes, CLICKS,
                                             os.path.join(folder, "sync-rpl-sound.s16"))),
    }
    return {key: BenchMovie(os.path.join(folder, name), recipe) for key, (name, recipe) in movies.items()}


def write(build, folder):
    """Writes the movies with `build`'s writers unless they are there already; all of them, by (purpose, format)."""
    movies = recipes(folder)
    if write_movies(build, folder, {os.path.basename(movie.path): movie.recipe for movie in movies.values()}):
        print("bench: wrote the movies into %s" % folder, flush=True)
    return movies
