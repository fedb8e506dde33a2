#!/usr/bin/python3
"""Plays BIK movies through a Bink program on a private desktop and watches the screen, the exit and the sound.

Checks, one per command:
  colours   a movie of three solid colours: screenshots during playback show each colour full screen, in order
            (with --chroma swapped, as the program shows them with Cr and Cb exchanged); the program ends by itself
            at the movie's end with status 0.
  escape    Escape held during a long movie ends the program within a moment, with status 0.
  unreadable  a text file named .bik brings up an error box; Return dismisses it and the program ends with status 0.
  sound     a movie with a tone track: SDL's disk audio driver receives sound that is not silence and lasts about
            as long as the movie played.
Run it on a private desktop:  with-desktop.sh bik_playback_e2e.py COMMAND PROGRAM TITLE [BIKWRITE] [--chroma ...]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

RATE = 10  # frames per second of every test movie
SEGMENT_FRAMES = 10
COLOURS = [(200, 60, 40), (40, 160, 90), (60, 70, 200)]
TOLERANCE = 8  # per channel: rounding in the writer's conversion, the shader and the scaling
CLEAR_COLOUR = (0, 1, 0)  # what the program presents once the movie is over


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def studio_yuv(rgb):
    r, g, b = rgb
    clamp = lambda v: max(0, min(255, round(v)))
    return (clamp(16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255),
            clamp(128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255),
            clamp(128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255))


def shown_colour(rgb, swapped):
    """The colour the program's YUV-to-RGB shader makes of `rgb`'s planes, with Cr and Cb exchanged if swapped."""
    y, cb, cr = (v / 255 for v in studio_yuv(rgb))
    if swapped:
        cr, cb = cb, cr
    out = (1.164123535 * y + 1.595794678 * cr - 0.87065506,
           1.164123535 * y - 0.813476563 * cr - 0.391448975 * cb + 0.529705048,
           1.164123535 * y + 2.017822266 * cb - 1.081668854)
    return tuple(max(0, min(255, round(v * 255))) for v in out)


def write_movie(bikwrite, path, frames, contents, tone=None):
    command = [bikwrite, path, "--size", "320x240", "--rate", "%d/1" % RATE, "--frames", str(frames)]
    for content in contents:
        command += ["--content", content]
    if tone:
        command += ["--tone", str(tone)]
    subprocess.run(command, check=True, capture_output=True)


def hex_colour(rgb):
    return "%02x%02x%02x" % rgb


def screen_size():
    out = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True, check=True).stdout
    width, height = out.split()
    return int(width), int(height)


def screenshot(width, height):
    """The screen's colours at the centre and, when every sampled point across it (edges included) shows the
    same colour, that colour; else None for the second."""
    shot = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"], capture_output=True).stdout
    if len(shot) != width * height * 3:
        return None, None
    centre = (height // 2 * width + width // 2) * 3
    return tuple(shot[centre:centre + 3]), uniform_colour(shot, width, height)


def uniform_colour(shot, width, height):
    points = [(x, y) for x in (2, width // 4, width // 2, 3 * width // 4, width - 3)
              for y in (2, height // 4, height // 2, 3 * height // 4, height - 3)]
    colours = [tuple(shot[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x, y in points]
    first = colours[0]
    if all(max(abs(a - b) for a, b in zip(c, first)) <= TOLERANCE for c in colours):
        return first
    return None


def matches(colour, expected):
    return colour is not None and max(abs(a - b) for a, b in zip(colour, expected)) <= TOLERANCE


def window_named(name):
    """The id of a window with exactly this name (also UTF-8 names, which xdotool's search misses), or None."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    for line in tree.splitlines():
        fields = line.split(None, 1)
        if len(fields) == 2 and fields[1].startswith('"%s":' % name):
            return fields[0]
    return None


class Program:
    """The program started in a folder of its own, with a movie chosen in its open-file dialog."""

    def __init__(self, program, title, folder, env=None):
        self.process = subprocess.Popen([program], cwd=folder, env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True)
        self.title = title

    def choose(self, path):
        deadline = time.monotonic() + 20
        window = None
        while time.monotonic() < deadline and not window:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % self.title],
                                   capture_output=True, text=True).stdout.split()
            window = found[0] if found else None
            if self.process.poll() is not None:
                fail("the program ended before its dialog appeared:\n" + self.process.stdout.read())
            time.sleep(0.2)
        if not window:
            fail("no dialog titled %r" % self.title)
        subprocess.run(["xdotool", "windowactivate", "--sync", window], capture_output=True)
        time.sleep(0.5)
        subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+l"], check=True)
        time.sleep(0.3)
        subprocess.run(["xdotool", "type", "--delay", "20", path], check=True)
        time.sleep(0.2)
        subprocess.run(["xdotool", "key", "Return"], check=True)

    def wait(self, seconds):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            fail("the program did not end within %.1f s" % seconds)

    def running(self):
        return self.process.poll() is None


def check_colours(args, folder):
    movie = os.path.join(folder, "colours.bik")
    write_movie(args.bikwrite, movie, 3 * SEGMENT_FRAMES, ["solid:" + hex_colour(c) for c in COLOURS])
    expected = [shown_colour(c, args.chroma == "swapped") for c in COLOURS]
    width, height = screen_size()
    program = Program(args.program, args.title, folder)
    program.choose(movie)

    seen = []  # the expected colours shown full screen, each time one replaced another
    started = None  # when the first colour first showed at the centre of the screen
    deadline = time.monotonic() + 30
    while program.running() and time.monotonic() < deadline:
        centre, colour = screenshot(width, height)
        if started is None and matches(centre, expected[0]):
            started = time.monotonic()
        for index, want in enumerate(expected):
            if matches(colour, want) and (not seen or seen[-1] != index):
                seen.append(index)
    status = program.wait(5)
    ended = time.monotonic()
    order = seen
    print("colours seen full screen, in order:", [expected[i] for i in order])
    if order != [0, 1, 2]:
        fail("expected %s one after another full screen, saw %s" % (expected, [expected[i] for i in order]))
    if status != 0:
        fail("exit status %d" % status)
    # The movie runs 3 s, its last two frames never shown; the first picture can take a while to appear and
    # the program a while to tear down, and screenshots come about every quarter second.
    played = ended - started
    print("ended %.2f s after the first colour appeared" % played)
    if not 1.5 <= played <= 4.5:
        fail("the program ended %.2f s after playback began; the movie is 3 s long" % played)


def check_escape(args, folder):
    movie = os.path.join(folder, "long.bik")
    write_movie(args.bikwrite, movie, 30 * RATE, ["solid:" + hex_colour(COLOURS[0])])
    width, height = screen_size()
    program = Program(args.program, args.title, folder)
    program.choose(movie)
    want = shown_colour(COLOURS[0], False)
    deadline = time.monotonic() + 20
    while not matches(screenshot(width, height)[1], want):
        if not program.running() or time.monotonic() > deadline:
            fail("the movie never showed full screen")
        time.sleep(0.1)
    subprocess.run(["xdotool", "keydown", "Escape"], check=True)
    pressed = time.monotonic()
    status = program.wait(5)
    took = time.monotonic() - pressed
    subprocess.run(["xdotool", "keyup", "Escape"])
    print("ended %.2f s after Escape went down" % took)
    if status != 0:
        fail("exit status %d" % status)
    if took > 1.5:
        fail("the program took %.2f s to end after Escape" % took)


def check_unreadable(args, folder):
    movie = os.path.join(folder, "notes.bik")
    with open(movie, "w") as f:
        f.write("These are notes about the movies, not a movie.\n")
    program = Program(args.program, args.title, folder)
    program.choose(movie)
    deadline = time.monotonic() + 20
    box = None
    while not box:
        box = window_named("Error")
        if not program.running():
            fail("the program ended without an error box:\n" + program.process.stdout.read())
        if time.monotonic() > deadline:
            fail("no error box appeared")
        time.sleep(0.2)
    time.sleep(0.3)
    if not program.running():
        fail("the program ended while its error box was up")
    subprocess.run(["xdotool", "windowactivate", "--sync", box], capture_output=True)
    subprocess.run(["xdotool", "key", "Return"], check=True)
    status = program.wait(5)
    if status != 0:
        fail("exit status %d" % status)


def check_sound(args, folder):
    movie = os.path.join(folder, "tone.bik")
    frames = 2 * RATE
    write_movie(args.bikwrite, movie, frames, ["solid:" + hex_colour(COLOURS[1])], tone=440)
    sound = os.path.join(folder, "sound.raw")
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=sound)
    program = Program(args.program, args.title, folder, env)
    program.choose(movie)
    status = program.wait(20)
    if status != 0:
        fail("exit status %d" % status)
    if not os.path.exists(sound):
        fail("no sound reached SDL's disk driver")
    with open(sound, "rb") as f:
        data = f.read()
    samples = [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data) - 1, 2)]
    loud = [i for i, s in enumerate(samples) if abs(s) > 300]
    if not loud:
        fail("only silence was played")
    span = (loud[-1] - loud[0]) / 22050
    # The program closes the movie when it reaches the last frame number, two frames before the end.
    played = (frames - 2) / RATE
    print("sound lasted %.2f s; the movie played %.2f s" % (span, played))
    if abs(span - played) > 0.3:
        fail("the sound lasted %.2f s, the movie played %.2f s" % (span, played))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("command", choices=["colours", "escape", "unreadable", "sound"])
    parser.add_argument("program")
    parser.add_argument("title")
    parser.add_argument("bikwrite", nargs="?")
    parser.add_argument("--chroma", choices=["standard", "swapped"], default="standard")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        {"colours": check_colours, "escape": check_escape, "unreadable": check_unreadable,
         "sound": check_sound}[args.command](args, folder)
    print("PASS")


if __name__ == "__main__":
    main()
