"""Watches of the screen from a thread, frame by frame: when colours first showed, and which frames of the writers'
moving bar showed and when."""
import statistics
import threading
import time

from .colours import near
from .screen import Screen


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
