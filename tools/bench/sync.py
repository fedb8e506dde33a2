"""Sound against picture in one play of the sync movie: when each click was heard, when each flash was seen.

A flash is seen when the probed pixel turns to the flash colour. A click is heard when its samples leave the
device: SDL's disk driver writes one device buffer, then sleeps for that buffer's playing time, and
disk_audio_log.so notes the moment of each write. A buffer is taken to play during the span after its write,
while the driver sleeps and the next one is made, as on a device that plays one buffer while the next is
filled (SDL's ALSA and PulseAudio back ends work so); within it, samples follow one another at the sample rate.

Clicks are found by their onsets (the first loud sample after a quiet spell), in the sound the player wrote
and in the writer's own account of the movie's sound, which says when in the movie each click starts; flash k
is frame k * FLASH_EVERY, at k seconds. The player's own sample format is not assumed beyond signed 16-bit
(what each player is made to hand SDL): the bytes between its clicks tell how many make a second."""
import array
import bisect
import statistics

from desktop import near
from probe import TOLERANCE

LOUD = 0.02  # of full scale: the clicks peak at 0.25 (BIK) and 0.5 (RPL); the gaps between them are silent
QUIET_SECONDS = 0.25
# Bytes a second of signed 16-bit sound can take: the usual rates, mono or stereo.
BYTE_RATES = sorted({2 * channels * rate for channels in (1, 2)
                     for rate in (8000, 11025, 16000, 22050, 24000, 32000, 44100, 48000)})


class Unmeasured(Exception):
    """The run's sound or pictures did not show enough to measure; the message says what."""


def onsets(samples, per_second):
    """Indices of the first loud value after at least QUIET_SECONDS of quiet."""
    quiet = int(per_second * QUIET_SECONDS)
    found, last_loud = [], -quiet - 1
    for i, value in enumerate(samples):
        if value >= LOUD or value <= -LOUD:
            if i - last_loud > quiet:
                found.append(i)
            last_loud = i
    return found


def reference_clicks(path, sample_format, rate):
    """The movie's click onsets in seconds from its start, from the writer's mono samples."""
    samples = array.array("f" if sample_format == "f32" else "h")
    with open(path, "rb") as f:
        samples.frombytes(f.read())
    if sample_format == "s16":
        samples = [value / 32768.0 for value in samples]
    return [index / rate for index in onsets(samples, rate)]


def read_writes(path):
    """The disk driver's writes: (moment, file offset, bytes), in order."""
    writes = []
    with open(path) as f:
        for line in f:
            moment, offset, length = line.split()
            writes.append((float(moment), int(offset), int(length)))
    return writes


class DeviceSound:
    """What the player wrote to the disk device, and when."""

    def __init__(self, raw_path, writes_path):
        self.writes = read_writes(writes_path)
        if len(self.writes) < 2:
            raise Unmeasured("the player wrote no sound")
        self.offsets = [offset for _, offset, _ in self.writes]
        with open(raw_path, "rb") as f:
            raw = f.read()
        values = array.array("h")
        values.frombytes(raw[: len(raw) - len(raw) % 2])
        # Channels interleaved look like one stream to the onset search; a click sounds on every channel.
        self.values = [value / 32768.0 for value in values]
        rough = onsets(self.values, BYTE_RATES[0] / 2)  # a quiet spell short enough for any rate
        spacings = [(b - a) * 2 for a, b in zip(rough, rough[1:]) if b > a]
        if not spacings:
            raise Unmeasured("fewer than two clicks in the sound played")
        self.byte_rate = min(BYTE_RATES, key=lambda rate: abs(rate - statistics.median(spacings)))
        self.click_bytes = [index * 2 for index in onsets(self.values, self.byte_rate / 2)]

    def heard(self, byte):
        """The moment the sample at file offset `byte` played."""
        write = max(0, bisect.bisect_right(self.offsets, byte) - 1)
        moment, offset, length = self.writes[write]
        return moment + (length + byte - offset) / self.byte_rate

    def pace(self):
        """Playing time written per second of wall time, over the whole run."""
        first, last = self.writes[0], self.writes[-1]
        return (last[1] / self.byte_rate) / (last[0] - first[0])


def flashes(trace, flash_colour):
    """Moments the pixel turned to the flash colour, from the probe's trace [(moment, colour)]."""
    found, was = [], False
    for moment, colour in trace:
        now = near(colour, flash_colour, TOLERANCE)
        if now and not was:
            found.append(moment)
        was = now
    return found


def number_clicks(click_bytes, byte_rate, count):
    """Which of the movie's clicks each played one is: the first is click 0, and each next is as many seconds
    on as the bytes between them say (a gap in the sound shifts it by less than half a second)."""
    numbers, k = [], 0
    for i, byte in enumerate(click_bytes):
        if i:
            k += max(1, round((byte - click_bytes[i - 1]) / byte_rate))
        if k < count:
            numbers.append((k, byte))
    return numbers


def offsets(device, trace, reference, flash_colour, since):
    """Sound minus picture, in seconds, for each second k whose click and flash were both found: {k: offset}.
    Positive: the click came after the flash (beyond what the movie itself holds between them). Flashes before
    `since` (the choice or the launch) belong to whatever was on the screen before the movie."""
    if not device.click_bytes or not reference:
        raise Unmeasured("no clicks in the sound played")
    seen = [moment for moment in flashes(trace, flash_colour) if moment >= since]
    result = {}
    for k, byte in number_clicks(device.click_bytes, device.byte_rate, len(reference)):
        heard = device.heard(byte)
        in_movie = reference[k] - k  # the click's own place after its flash in the movie
        expected_flash = heard - in_movie
        nearest = min(seen, key=lambda moment: abs(moment - expected_flash), default=None)
        if nearest is not None and abs(nearest - expected_flash) < 0.5:
            result[k] = heard - nearest - in_movie
    return result


def offset_at(offsets_by_second, seconds):
    """The median offset over the three seconds from `seconds`, or None when none of them was measured."""
    found = [offsets_by_second[k] for k in range(seconds, seconds + 3) if k in offsets_by_second]
    return statistics.median(found) if found else None
