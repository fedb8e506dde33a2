"""Drives programs on a desktop (a private one from with-desktop.sh) the way a person would: starts a program,
chooses a file in its open-file dialog, waits for its windows, takes screenshots, watches the screen's pixels frame
by frame, and records its sound through SDL's disk audio driver. Shared by the end-to-end checks and the headless
demo (tools/demo)."""
import ctypes
import os
import re
import statistics
import subprocess
import sys
import tempfile
import threading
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


# How long a program's open-file dialog may take to come up. It takes about a second; but the first GTK program on a
# new machine, beside a build, has taken over 30 s, and only a dialog that never comes is a fault.
DIALOG_SECONDS = 60
# A window that takes longer than this to come up is reported, though it is not a fault.
SLOW_WINDOW_SECONDS = 5


def wait_for_window(title, seconds, program=None):
    """The first visible window titled `title` within `seconds`; fails sooner if `program` ends meanwhile."""
    began = time.monotonic()
    deadline = began + seconds
    while time.monotonic() < deadline:
        found = window_ids(title)
        if found:
            took = time.monotonic() - began
            if took > SLOW_WINDOW_SECONDS:
                print("the window titled %r came up after %.1f s" % (title, took), file=sys.stderr)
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
    """A program started in a folder, its output kept aside in files so that it never blocks on a full pipe. A thread
    waits for it, so that `ended_at` is the moment it ended (time.monotonic()), however busy the check is then."""

    def __init__(self, command, folder, env=None):
        self.stdout = tempfile.TemporaryFile(mode="w+")
        self.stderr = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen(command, cwd=folder, env=env, stdout=self.stdout, stderr=self.stderr,
                                        text=True)
        self.ended_at = None
        self.waiter = threading.Thread(target=self._note_end, daemon=True)
        self.waiter.start()

    def _note_end(self):
        try:
            os.waitid(os.P_PID, self.process.pid, os.WEXITED | os.WNOWAIT)
        except ChildProcessError:
            pass  # already collected by a wait of the check's own
        self.ended_at = time.monotonic()

    def choose(self, title, path):
        """Picks `path` in the open-file dialog titled `title`: the location entry takes the typed path."""
        type_location(wait_for_window(title, DIALOG_SECONDS, self), path)
        subprocess.run(["xdotool", "key", "Return"], check=True)

    def running(self):
        return self.process.poll() is None

    def end_time(self):
        """When the program ended (time.monotonic()); call once it has ended."""
        self.waiter.join(5)
        return self.ended_at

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


class ProcessorWaits:
    """How long the threads of some processes have waited for a processor while ready to run (the kernel's
    run_delay, /proc/PID/task/TID/schedstat), sampled from a thread every few hundredths of a second for as long as
    it is entered. A program starved of the processor shows its pictures late, and a starved server or watch sees
    them late, by at most what they waited: a check of how long something took can allow for that much and no more,
    and stays as strict as ever on a quiet machine."""

    def __init__(self, *pids, interval=0.02):
        self.pids = set(pids)
        self.interval = interval
        self.by_thread = {}  # (pid, tid) -> seconds waited, the last reading; a thread's count stays once it ends
        self.samples = []  # (time.monotonic(), seconds waited by every thread so far), in order
        self.stopping = False
        self.thread = threading.Thread(target=self._sample, daemon=True)

    def add(self, pid):
        self.pids.add(pid)

    def __enter__(self):
        self._take()
        self.thread.start()
        return self

    def __exit__(self, *unused):
        self.stopping = True
        self.thread.join()
        self._take()

    def _take(self):
        for pid in list(self.pids):
            try:
                threads = os.listdir("/proc/%d/task" % pid)
            except OSError:
                continue  # ended
            for tid in threads:
                try:
                    with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                        self.by_thread[(pid, tid)] = int(f.read().split()[1]) / 1e9
                except (OSError, IndexError, ValueError):
                    pass
        self.samples.append((time.monotonic(), sum(self.by_thread.values())))

    def _sample(self):
        while not self.stopping:
            time.sleep(self.interval)
            self._take()

    def between(self, start, end):
        """Seconds waited from `start` to `end` (time.monotonic()), from the last sample at or before the one to the
        first at or after the other, so never less than was waited."""
        before = [waited for when, waited in self.samples if when <= start] or [self.samples[0][1]]
        after = [waited for when, waited in self.samples if when >= end] or [self.samples[-1][1]]
        return max(0.0, after[0] - before[-1])


def desktop_server_pid():
    """The private desktop's X server, whose waits for a processor delay what a watch sees."""
    return int(os.environ["DESKTOP_SERVER_PID"])


class _XImage(ctypes.Structure):
    """The leading fields of Xlib's XImage, up to the pixel layout."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Screen:
    """Pixels read straight from the X server: a point or a row in well under a millisecond, fast enough to watch
    every frame a program shows, where a screenshot takes a tenth of a second or more."""

    def __init__(self):
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.POINTER(_XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
        x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11 = x11
        self.display = x11.XOpenDisplay(None)
        if not self.display:
            fail("cannot open the X display %r" % os.environ.get("DISPLAY"))
        self.root = x11.XDefaultRootWindow(self.display)
        screen = x11.XDefaultScreen(self.display)
        self.width = x11.XDisplayWidth(self.display, screen)
        self.height = x11.XDisplayHeight(self.display, screen)

    def row(self, y, x=0, width=None):
        """The colours of `width` pixels (all of them) along row `y` from `x`; empty when the server would not give
        them."""
        width = self.width - x if width is None else width
        z_pixmap, all_planes = 2, 0xFFFFFFFF
        image = self.x11.XGetImage(self.display, self.root, x, y, width, 1, all_planes, z_pixmap)
        if not image:
            return []
        # The private desktop's 24-bit screen comes as 32-bit pixels, blue first.
        data = ctypes.string_at(image.contents.data, width * 4) if image.contents.bits_per_pixel == 32 else b""
        self.x11.XDestroyImage(image)
        return [(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)]

    def colour(self, x, y):
        found = self.row(y, x, 1)
        return found[0] if found else None


class ScreenWatch:
    """Reads one row across the middle of the screen every few milliseconds from a thread, for as long as it is
    entered, and hands each reading to `seen(row, when)`, `when` on `clock` (seconds)."""

    def __init__(self, interval=0.003, clock=time.monotonic):
        self.interval = interval
        self.clock = clock
        self.stopping = False
        self.thread = threading.Thread(target=self._watch, daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *unused):
        self.stopping = True
        self.thread.join()

    def _watch(self):
        screen = Screen()
        while not self.stopping:
            row = screen.row(screen.height // 2)
            if row:
                self.seen(row, self.clock())
            time.sleep(self.interval)


class ColourWatch(ScreenWatch):
    """When each of some colours first filled the middle of the screen."""

    def __init__(self, colours, tolerance):
        super().__init__()
        self.colours, self.tolerance = colours, tolerance
        self.first_seen = {}  # index into colours -> when

    def seen(self, row, when):
        middle = row[len(row) // 2]
        for index, colour in enumerate(self.colours):
            if index not in self.first_seen and near(middle, colour, self.tolerance):
                self.first_seen[index] = when


class MovingBarWatch(ScreenWatch):
    """Watches a movie of the writers' moving bar (a bar a tenth of the movie's width that moves 8 movie pixels a frame
    and starts over at the right edge), stretched over the whole screen: it knows each frame by where its bar is and
    notes when each first showed. Pictures with no single bar (colour bars, a blank screen) are left out."""

    def __init__(self, movie_width, clock=time.monotonic):
        super().__init__(clock=clock)
        self.movie_width = movie_width
        self.bar_width = max(8, movie_width // 10)
        self.positions = (movie_width - self.bar_width + 7) // 8  # where the bar can be before it starts over
        self.shown = {}  # frame number, counted on from the first bar seen -> when it first showed
        self.first_shown_at = None  # time.monotonic() when the first bar showed, whatever the clock
        self.moves = []  # (where the bar showed, time.monotonic()) each time it showed somewhere new, in order
        self.last = None

    def position(self, row):
        """Where the bar is in a row of the screen, in steps of 8 movie pixels, or None when no single bar shows."""
        luma = [0.3 * r + 0.59 * g + 0.11 * b for r, g, b in row]
        if max(luma) - min(luma) < 64:
            return None
        threshold = (max(luma) + min(luma)) / 2
        bright = [x for x, value in enumerate(luma) if value > threshold]
        width = bright[-1] - bright[0] + 1
        expected = self.bar_width * len(row) / self.movie_width
        if len(bright) != width or abs(width - expected) > expected / 4:
            return None
        return round(bright[0] * self.movie_width / len(row) / 8)

    def seen(self, row, when):
        here = self.position(row)
        if here is None or here == self.last:
            return
        now = time.monotonic()
        self.moves.append((here, now))
        # Forward by the bar's steps, over its start-over at the right edge.
        if self.last is None:
            frame, self.first_shown_at = here, now
        else:
            frame = max(self.shown) + (here - self.last) % self.positions
        self.shown.setdefault(frame, when)
        self.last = here

    def frame_seconds(self):
        """The time from frame to frame, from when frames first showed: the median over every pair of frames at least
        half the frames seen apart, which a few frames shown late or missed do not move."""
        frames = sorted(self.shown)
        if len(frames) < 2:
            return None
        half = (frames[-1] - frames[0]) / 2
        return statistics.median((self.shown[b] - self.shown[a]) / (b - a)
                                 for i, a in enumerate(frames) for b in frames[i + 1:] if b - a >= half)


def bar_frames(moves, positions, rate):
    """Frame numbers for the moving bar's moves (where it showed, when), in the order they came: the first is where its
    bar was; each move counts on from the one before by the bar's steps forward or back, over its start-over after
    `positions` places, whichever count comes nearest to the time between them at `rate` frames a second. A frame seen
    after a later one numbers less than the one before it."""
    frames = []
    for index, (here, when) in enumerate(moves):
        if not frames:
            frames.append(here)
            continue
        last, then = moves[index - 1]
        step = (here - last) % positions
        frames.append(frames[-1] + step + positions * round(((when - then) * rate - step) / positions))
    return frames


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


def sound_clock(raw_path, rate, channels):
    """Seconds of sound SDL's disk driver has written to raw_path so far: the clock of a program whose sound paces its
    pictures, which a busy machine slows down along with the pictures. The driver writes a device buffer at a time;
    between writes the clock runs on the wall clock, for at most the largest write yet."""
    bytes_per_second = 2 * channels * rate
    written = {"seconds": 0.0, "at": time.monotonic(), "step": 0.0}

    def seconds():
        try:
            now_written = os.path.getsize(raw_path) / bytes_per_second
        except OSError:
            now_written = 0.0
        now = time.monotonic()
        if now_written != written["seconds"]:
            written["step"] = max(written["step"], now_written - written["seconds"])
            written["seconds"], written["at"] = now_written, now
        return written["seconds"] + min(now - written["at"], written["step"])
    return seconds


def s16_samples(data):
    """Signed 16-bit little-endian samples, the format the stand-ins open SDL's sound device with."""
    return [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data) - 1, 2)]
