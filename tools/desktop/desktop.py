"""Drives programs on a desktop (a private one from with-desktop.sh) the way a person would: starts a program,
chooses a file in its open-file dialog, waits for its windows, takes screenshots, and records its sound through
SDL's disk audio driver. Shared by the end-to-end checks and the headless demo (tools/demo)."""
import os
import re
import subprocess
import sys
import tempfile
import time

# ImageMagick's own converter, not whatever else may be called convert earlier on PATH.
IMAGEMAGICK_CONVERT = "/usr/bin/convert"


class Failure(Exception):
    """Something a program or the desktop did not do; the message says what, for a person."""


def fail(message):
    raise Failure(message)


def run(main):
    """Runs a check's main(): a Failure becomes one FAIL line on stderr and exit status 1."""
    try:
        main()
    except Failure as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        sys.exit(1)


def window_ids(title, only_visible=True):
    """The X windows titled exactly `title`, visible ones only unless told otherwise."""
    command = ["xdotool", "search"] + (["--onlyvisible"] if only_visible else []) + ["--name", "^%s$" % re.escape(title)]
    # Windows come and go while xdotool walks the tree; a failed walk just finds nothing this time.
    found = subprocess.run(command, capture_output=True, text=True)
    return [int(line) for line in found.stdout.split()]


def window_named(name):
    """The id of a window with exactly this name (also UTF-8 names, which xdotool's search misses), or None."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    for line in tree.splitlines():
        fields = line.split(None, 1)
        if len(fields) == 2 and fields[1].startswith('"%s":' % name):
            return fields[0]
    return None


def wait_for_window(title, seconds, program=None):
    """The first visible window titled `title` within `seconds`; fails sooner if `program` ends meanwhile."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = window_ids(title)
        if found:
            return found[0]
        if program is not None and not program.running():
            fail("the program ended (status %d) before a window titled %r appeared:\n%s"
                 % (program.process.returncode, title, program.output()))
        time.sleep(0.2)
    fail("no window titled %r within %d s" % (title, seconds))


def type_location(dialog, path, delay_ms=20):
    """Types `path` into the location entry of the open-file dialog window `dialog`, short of Return."""
    subprocess.run(["xdotool", "windowactivate", "--sync", str(dialog)], capture_output=True)
    time.sleep(0.5)
    subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+l"], check=True)
    time.sleep(0.3)
    subprocess.run(["xdotool", "type", "--delay", str(delay_ms), path], check=True)
    time.sleep(0.3)


class Program:
    """A program started in a folder, its output kept aside in files so that it never blocks on a full pipe."""

    def __init__(self, command, folder, env=None):
        self.stdout = tempfile.TemporaryFile(mode="w+")
        self.stderr = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen(command, cwd=folder, env=env, stdout=self.stdout, stderr=self.stderr,
                                        text=True)

    def choose(self, title, path):
        """Picks `path` in the open-file dialog titled `title`: the location entry takes the typed path."""
        type_location(wait_for_window(title, 30, self), path)
        subprocess.run(["xdotool", "key", "Return"], check=True)

    def running(self):
        return self.process.poll() is None

    def wait(self, seconds):
        """The exit status; a program still running after `seconds` is killed and the check fails."""
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.kill()
            fail("the program did not end within %.1f s" % seconds)

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait()

    def printed(self):
        self.stdout.seek(0)
        return self.stdout.read()

    def output(self):
        self.stderr.seek(0)
        return self.printed() + self.stderr.read()


class Picture:
    """An 8-bit RGB picture, rows top to bottom."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def colour(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.pixels[offset:offset + 3])

    def save(self, path):
        subprocess.run([IMAGEMAGICK_CONVERT, "ppm:-", path], input=self.ppm(), check=True)

    def ppm(self):
        return b"P6\n%d %d\n255\n" % (self.width, self.height) + self.pixels


def picture_from_ppm(data):
    match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    if not match:
        return None
    width, height = int(match.group(1)), int(match.group(2))
    pixels = data[match.end():]
    return Picture(width, height, pixels) if len(pixels) == width * height * 3 else None


def screenshot():
    """The whole screen now, or None when the grab failed."""
    grab = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], capture_output=True)
    return picture_from_ppm(grab.stdout) if grab.returncode == 0 else None


def read_picture(path):
    converted = subprocess.run([IMAGEMAGICK_CONVERT, path, "-depth", "8", "ppm:-"], capture_output=True, check=True)
    return picture_from_ppm(converted.stdout)


def near(colour, expected, tolerance):
    return colour is not None and max(abs(a - b) for a, b in zip(colour, expected)) <= tolerance


def disk_audio(raw_path):
    """The environment in which SDL writes a program's sound, raw samples as the device takes them, to raw_path."""
    return dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw_path)


def s16_samples(data):
    """Signed 16-bit little-endian samples, the format the stand-ins open SDL's sound device with."""
    return [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data) - 1, 2)]
