#!/usr/bin/python3
"""demo_movies.py BUILD_DIR OUT_DIR: writes the demo movies with the project's own writers into OUT_DIR, unless
they are there already from the same writers and recipes. Also what the headless demo knows about each movie."""
import hashlib
import json
import os
import subprocess
import sys
from collections import namedtuple

# sound: (sample rate, channels) of the track, the format the players open SDL's device with; None for none.
Movie = namedtuple("Movie", "name writer options frames rate sound")

BAR_COLOURS = "1c3c8c,f0c020"  # a deep blue background and a yellow bar

BARS_AND_TONE = Movie("bars-and-tone.bik", "bikwrite",
                      ["--size", "320x240", "--rate", "25/1", "--frames", "150", "--content", "bars",
                       "--content", "moving-bar:" + BAR_COLOURS, "--tone", "440"],
                      frames=150, rate=25, sound=(22050, 1))
SEE_THROUGH = Movie("see-through-checkerboard.bik", "bikwrite",
                    ["--size", "320x240", "--rate", "25/1", "--frames", "100",
                     "--content", "pattern:f0f0f0,c02040", "--alpha", "128"],
                    frames=100, rate=25, sound=None)
MOVING_BAR_AND_TONES = Movie("moving-bar-and-tones.rpl", "rplwrite",
                             ["--codec", "124", "--size", "320x240", "--rate", "15", "--frames", "90",
                              "--content", "moving-bar:" + BAR_COLOURS, "--sound", "22050:16:2:tone330",
                              "--title", "Flickwright demo"],
                             frames=90, rate=15, sound=(22050, 2))
MOVIES = [BARS_AND_TONE, SEE_THROUGH, MOVING_BAR_AND_TONES]

WRITERS = {"bikwrite": "tools/moviewriters/bik/bikwrite", "rplwrite": "tools/moviewriters/rpl/rplwrite"}
STAMP = ".movies-written"


def file_digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def write_movies(build, out, movies=MOVIES):
    """Writes the movies into `out`; returns False when they were all there from the same writers and recipes."""
    writers = {name: os.path.join(build, path) for name, path in WRITERS.items()}
    recipe = json.dumps({"writers": {name: file_digest(path) for name, path in writers.items()},
                         "movies": [movie._asdict() for movie in movies]}, sort_keys=True)
    stamp = os.path.join(out, STAMP)
    if os.path.exists(stamp) and all(os.path.exists(os.path.join(out, movie.name)) for movie in movies):
        with open(stamp) as f:
            if f.read() == recipe:
                return False
    os.makedirs(out, exist_ok=True)
    for movie in movies:
        subprocess.run([writers[movie.writer], os.path.join(out, movie.name)] + movie.options,
                       check=True, stdout=subprocess.DEVNULL)
    with open(stamp, "w") as f:
        f.write(recipe)
    return True


def main():
    build, out = sys.argv[1:3]
    if write_movies(build, out):
        print("demo: wrote %s into %s" % (", ".join(movie.name for movie in MOVIES), out))
    else:
        print("demo: the movies in %s are up to date" % out)


if __name__ == "__main__":
    main()
