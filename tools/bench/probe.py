"""The benchmark's eye and hand: screen_probe (built beside the players) watching one pixel of the screen and
pressing keys, every moment on CLOCK_MONOTONIC, the clock of time.monotonic(). Colours are the desktop package's
(RGB tuples), turned into screen_probe's "RRGGBB" text and back here."""
import subprocess

from desktop import from_hex, hex_colour

# The middle of the screen's top half, inside every player's picture: (512, 192) on a 1024x768 desktop; the
# benchmark sets it for the screen it runs on.
POINT = (512, 192)
TOLERANCE = 40  # per channel: the formats' colour coding, then scaling to the screen


class Watch:
    """A screen_probe run started now and watching; its lines are read once it is done or told to stop."""

    def __init__(self, probe, mode, seconds, colours=()):
        x, y = POINT
        self.process = subprocess.Popen([probe, mode, str(x), str(y), "%.1f" % seconds] + list(colours),
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "ready":
            raise RuntimeError("screen_probe did not start: is DISPLAY a desktop?")

    def next_time(self):
        """For `wait`: the moment the next colour showed, or None when it never did."""
        fields = self.process.stdout.readline().split()
        return float(fields[0]) if len(fields) == 2 else None

    def stop(self):
        """Ends the watch; the lines it printed and has not handed out yet, as (seconds, colour)."""
        self.process.stdin.close()
        rest = self.process.stdout.read()
        self.process.wait()
        lines = [line.split() for line in rest.splitlines()]
        return [(float(fields[0]), from_hex(fields[1])) for fields in lines if len(fields) == 2]


def wait_for_colours(probe, seconds, colours):
    """Watches for each colour in turn, within TOLERANCE."""
    return Watch(probe, "wait", seconds, ["%s/%d" % (hex_colour(colour), TOLERANCE) for colour in colours])


def trace(probe, seconds):
    """Notes every change of the pixel until stopped."""
    return Watch(probe, "trace", seconds)


def press(probe, key):
    """Presses and releases `key` (an X keysym name); the moment the X server took the press."""
    done = subprocess.run([probe, "key", key], capture_output=True, text=True, check=True)
    return float(done.stdout.split()[0])
