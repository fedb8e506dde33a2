"""What the checks of BIK playback share: their movies, written at one rate and size, and the screen's colours read
with one tolerance."""
from desktop import Recipe, Sound

RATE = 10  # frames per second of every test movie
# Per channel: the shader's own rounding (bink_colours.py has the planes'). A conversion coefficient 5 % off moves the
# test colours by 6 or more.
TOLERANCE = 3


def recipe(frames, contents, tone=None):
    """A 320 x 240 movie of `frames` split into equal parts, one for each of `contents`, with a tone of that many Hz
    if asked for."""
    return Recipe("bik", (320, 240), frames, contents, RATE, Sound("tone%d" % tone) if tone else None)
