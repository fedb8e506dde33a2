"""Movie recipes, one kind for both of the project's writers (bikwrite, rplwrite): what a movie holds, turned into
the writer's command line; and movies written from them, one at a time, or a folder of them kept until the writers or
the recipes change."""
import hashlib
import json
import os
import re
import subprocess
from collections import namedtuple

from .checks import fail
from .colours import hex_colour

# Each format's writer, in a build folder.
WRITERS = {"bik": "tools/moviewriters/bik/bikwrite", "rpl": "tools/moviewriters/rpl/rplwrite"}
BIK_SAMPLE_RATE = 22050  # the BIK writer's, unless told otherwise

# A sound track: `signal` as the writers name it ("tone440"; "clicks1000", that tone for a moment each second;
# "silence"), `rate` samples a second in `channels` of `bits` (a BIK track is mono, and coded). The programs open
# SDL's device at the track's rate and channels, in signed 16-bit samples.
Sound = namedtuple("Sound", "signal rate channels bits", defaults=(BIK_SAMPLE_RATE, 1, 16))

# A movie: "bik" or "rpl", its pictures' (width, height), how many frames, what they show (`contents`), frames a second;
# and where wanted its sound track, its video codec (RPL: 124 unless told, or 130), an alpha plane of one value (BIK),
# a title (RPL), and a file for the writer's own account of the sound (`samples`: BIK, the decoder's output as mono
# 32-bit floats; RPL, as stored).
# One content fills every frame, and a content a frame is shown on its frame by both writers; other lists the BIK
# writer splits the movie into equal consecutive parts for, where the RPL writer shows them frame by frame in turn.
Recipe = namedtuple("Recipe", "format size frames contents rate sound codec alpha title samples",
                    defaults=(None, None, None, None, None))

COLOUR_BARS = "bars"  # the writers' eight colour bars


def solid(colour):
    return "solid:" + hex_colour(colour)


def split_lr(left, right):
    return "split-lr:%s,%s" % (hex_colour(left), hex_colour(right))


def pattern(first, second):
    """An 8 x 8 checkerboard, `first` at the top left."""
    return "pattern:%s,%s" % (hex_colour(first), hex_colour(second))


def moving_bar(background, bar):
    """A bar a tenth of the picture's width on `background`, moving 8 pixels a frame and starting over at the right
    edge."""
    return "moving-bar:%s,%s" % (hex_colour(background), hex_colour(bar))


def flash(background, colour, every):
    """`background`, but every `every`th frame, frame 0 first, all `colour`."""
    return "flash:%s,%s,%d" % (hex_colour(background), hex_colour(colour), every)


def options(recipe):
    """The writer's options for `recipe`, after the movie's path."""
    bik = recipe.format == "bik"
    written = [] if bik else ["--codec", str(recipe.codec or 124)]
    written += ["--size", "%dx%d" % recipe.size, "--rate", ("%d/1" if bik else "%d") % recipe.rate,
                "--frames", str(recipe.frames)]
    for content in recipe.contents:
        written += ["--content", content]
    if recipe.sound and bik:
        written += _bik_sound(recipe.sound)
    elif recipe.sound:
        written += ["--sound", "%d:%d:%d:%s" % (recipe.sound.rate, recipe.sound.bits, recipe.sound.channels,
                                                recipe.sound.signal)]
    if recipe.samples:
        written += ["--samples" if bik else "--pcm", recipe.samples]
    if recipe.alpha is not None:
        written += ["--alpha", str(recipe.alpha)]
    if recipe.title:
        written += ["--title", recipe.title]
    return written


def _bik_sound(sound):
    signal = re.fullmatch(r"(tone|clicks)(\d+)|silence", sound.signal)
    if not signal or (sound.channels, sound.bits) != (1, 16):
        raise ValueError("the BIK writer makes no %r sound track" % (sound,))
    written = ["--%s" % signal.group(1), signal.group(2)] if signal.group(1) else ["--silence"]
    return written + (["--sample-rate", str(sound.rate)] if sound.rate != BIK_SAMPLE_RATE else [])


def samples_format(recipe):
    """How the writer's account of the sound (`samples`) holds it: "f32", "s16" or "u8"."""
    if recipe.format == "bik":
        return "f32"
    return "s16" if recipe.sound.bits == 16 else "u8"


def write_movie(writer, path, recipe):
    """Writes the movie of `recipe` to `path` with the writer program `writer`."""
    written = subprocess.run([writer, path] + options(recipe), capture_output=True, text=True)
    if written.returncode != 0:
        fail("%s could not write %s (status %d): %s" % (os.path.basename(writer), path, written.returncode,
                                                        written.stderr.strip()))


STAMP = ".movies-written"


def _file_digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def write_movies(build, folder, movies):
    """Writes `movies` (file name -> recipe) into `folder` with `build`'s writers; returns False when they were all
    there from the same writers and recipes."""
    writers = {name: os.path.join(build, path) for name, path in WRITERS.items()}
    made = json.dumps({"writers": {name: _file_digest(path) for name, path in writers.items()},
                       "movies": {name: recipe._asdict() for name, recipe in movies.items()}}, sort_keys=True)
    stamp = os.path.join(folder, STAMP)
    if os.path.exists(stamp) and all(os.path.exists(os.path.join(folder, name)) for name in movies):
        with open(stamp) as f:
            if f.read() == made:
                return False
    os.makedirs(folder, exist_ok=True)
    for name, recipe in movies.items():
        write_movie(writers[recipe.format], os.path.join(folder, name), recipe)
    with open(stamp, "w") as f:
        f.write(made)
    return True
