"""The benchmark's movies, written with the project's own writers into one folder and kept there until the
writers or these recipes change: for each format (BIK, and RPL with Escape 124 video), a 10 s movie of mixed
content for the cost, two short ones for the latencies and a long one for sound against picture."""
import os
from collections import namedtuple

from demo_movies import Movie, write_movies

FORMATS = ("bik", "rpl")
RATE = 30  # frames a second, every movie
# The latency movies' frames: the short one alternates these, so that every new picture shows on the screen as
# a change; the one for Escape shows only the first.
FRAME_COLOURS = ("30b050", "c030a0")
FLASH_BACKGROUND, FLASH_COLOUR = "202020", "ffffff"
FLASH_EVERY = RATE  # a flash at each whole second, frame 0 included
SYNC_SECONDS = 64.5  # flashes and clicks at 0 .. 64 s: three past the 60 s mark with time to spare
# 32000 Hz makes every power-of-two device buffer a whole number of milliseconds, the unit SDL's disk driver
# sleeps in: at 22050 Hz it would run about 1% fast and drift from any player that keeps to the wall clock.
SYNC_SAMPLE_RATE = 32000
TONE = 440
CLICK_TONE = 1000

# A benchmark movie: the recipe, and for the sync movie the writer's own account of its sound (`reference`,
# mono, `reference_format` "f32" or "s16") where the clicks are looked up.
BenchMovie = namedtuple("BenchMovie", "path movie reference reference_format")

COST_CONTENT = ["bars"] * 100 + ["moving-bar:1c3c8c,f0c020"] * 100 + ["pattern:f0f0f0,c02040"] * 100


def _frames(contents):
    """Command-line options giving each frame its content: both writers then show contents[i] on frame i."""
    if len(set(contents)) == 1:
        return ["--content", contents[0]]
    return [option for content in contents for option in ("--content", content)]


def _bik(name, size, contents, sound):
    return Movie(name, "bikwrite", ["--size", size, "--rate", "%d/1" % RATE, "--frames", str(len(contents))]
                 + _frames(contents) + sound, frames=len(contents), rate=RATE, sound=None)


def _rpl(name, size, contents, sound):
    return Movie(name, "rplwrite", ["--codec", "124", "--size", size, "--rate", str(RATE),
                                    "--frames", str(len(contents))] + _frames(contents) + sound,
                 frames=len(contents), rate=RATE, sound=None)


def recipes(folder):
    """Every benchmark movie by (purpose, format); purposes: cost, ends, escape, sync."""
    flashes = ["flash:%s,%s,%d" % (FLASH_BACKGROUND, FLASH_COLOUR, FLASH_EVERY)] * int(SYNC_SECONDS * RATE)
    ends = ["solid:" + FRAME_COLOURS[i % 2] for i in range(RATE)]  # 1 s
    escape = ["solid:" + FRAME_COLOURS[0]] * (5 * RATE)  # longer than any wait for Escape
    bik_tone = ["--tone", str(TONE)]
    rpl_tone = ["--sound", "22050:16:1:tone%d" % TONE]
    bik_reference = os.path.join(folder, "sync-bik-sound.f32")
    rpl_reference = os.path.join(folder, "sync-rpl-sound.s16")
    # RPL movies are 320x240, the size the RPL program places to fill its 640x480 display (a taller picture is
    # shown from its bottom half), so that every player shows the whole movie full screen.
    movies = {
        ("cost", "bik"): _bik("cost.bik", "640x480", COST_CONTENT, bik_tone),
        ("cost", "rpl"): _rpl("cost.rpl", "320x240", COST_CONTENT, rpl_tone),
        ("ends", "bik"): _bik("ends.bik", "640x480", ends, bik_tone),
        ("ends", "rpl"): _rpl("ends.rpl", "320x240", ends, rpl_tone),
        ("escape", "bik"): _bik("escape.bik", "640x480", escape, bik_tone),
        ("escape", "rpl"): _rpl("escape.rpl", "320x240", escape, rpl_tone),
        ("sync", "bik"): _bik("sync.bik", "320x240", flashes,
                              ["--clicks", str(CLICK_TONE), "--sample-rate", str(SYNC_SAMPLE_RATE),
                               "--samples", bik_reference]),
        ("sync", "rpl"): _rpl("sync.rpl", "320x240", flashes,
                              ["--sound", "%d:16:1:clicks%d" % (SYNC_SAMPLE_RATE, CLICK_TONE), "--pcm", rpl_reference]),
    }
    references = {("sync", "bik"): (bik_reference, "f32"), ("sync", "rpl"): (rpl_reference, "s16")}
    return {key: BenchMovie(os.path.join(folder, movie.name), movie, *references.get(key, (None, None)))
            for key, movie in movies.items()}


def write(build, folder):
    """Writes the movies with `build`'s writers unless they are there already; all of them, by (purpose, format)."""
    movies = recipes(folder)
    if write_movies(build, folder, [bench_movie.movie for bench_movie in movies.values()]):
        print("bench: wrote the movies into %s" % folder, flush=True)
    return movies
