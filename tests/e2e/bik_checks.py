"""What the checks of BIK playback share: their movies, written at one rate and size, and the screen's colours read
with one tolerance."""
import subprocess

from desktop import near, screenshot

RATE = 10  # frames per second of every test movie
# Per channel: the shader's own rounding (bink_colours.py has the planes'). A conversion coefficient 5 % off moves the
# test colours by 6 or more.
TOLERANCE = 3


def write_movie(bikwrite, path, frames, contents, tone=None):
    command = [bikwrite, path, "--size", "320x240", "--rate", "%d/1" % RATE, "--frames", str(frames)]
    for content in contents:
        command += ["--content", content]
    if tone:
        command += ["--tone", str(tone)]
    subprocess.run(command, check=True, capture_output=True)


def hex_colour(rgb):
    return "%02x%02x%02x" % rgb


def screen_colours():
    """The screen's colours at the centre and, when every sampled point across it (edges included) shows the
    same colour, that colour; else None for the second."""
    shot = screenshot()
    if shot is None:
        return None, None
    return shot.colour(shot.width // 2, shot.height // 2), uniform_colour(shot)


def uniform_colour(shot):
    width, height = shot.width, shot.height
    points = [(x, y) for x in (2, width // 4, width // 2, 3 * width // 4, width - 3)
              for y in (2, height // 4, height // 2, 3 * height // 4, height - 3)]
    colours = [shot.colour(x, y) for x, y in points]
    first = colours[0]
    if all(near(c, first, TOLERANCE) for c in colours):
        return first
    return None
