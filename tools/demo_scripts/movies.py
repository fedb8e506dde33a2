#!/usr/bin/python3
"""movies.py BUILD_DIR OUT_DIR: writes the demo movies with the project's own writers into OUT_DIR, unless they are
there already from the same writers and recipes. Also the recipes the headless demo plays (headless.py)."""
import sys

from desktop import COLOUR_BARS, Recipe, Sound, moving_bar, pattern, run, write_movies

BAR_COLOURS = (0x1c, 0x3c, 0x8c), (0xf0, 0xc0, 0x20)  # a deep blue background and a yellow bar

BARS_AND_TONE = "bars-and-tone.bik"
SEE_THROUGH = "see-through-checkerboard.bik"
MOVING_BAR_AND_TONES = "moving-bar-and-tones.rpl"
MOVIES = {
    BARS_AND_TONE: Recipe("bik", (320, 240), 150, [COLOUR_BARS, moving_bar(*BAR_COLOURS)], 25, Sound("tone440")),
    SEE_THROUGH: Recipe("bik", (320, 240), 100, [pattern((0xf0, 0xf0, 0xf0), (0xc0, 0x20, 0x40))], 25, alpha=128),
    MOVING_BAR_AND_TONES: Recipe("rpl", (320, 240), 90, [moving_bar(*BAR_COLOURS)], 15,
                                 Sound("tone330", 22050, 2), codec=124, title="Flickwright demo"),
}


def main():
    build, out = sys.argv[1:3]
    if write_movies(build, out, MOVIES):
        print("demo: wrote %s into %s" % (", ".join(MOVIES), out))
    else:
        print("demo: the movies in %s are up to date" % out)


if __name__ == "__main__":
    run(main)
