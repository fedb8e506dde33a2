"""A program's sound, recorded through SDL's disk audio driver: where it goes, how far it has got, and what it holds."""
import os
import time
import wave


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


def write_wav(raw_path, wav_path, rate, channels):
    """The disk driver's raw signed 16-bit samples, whole frames of them, as a WAV file."""
    with open(raw_path, "rb") as raw:
        samples = raw.read()
    with wave.open(wav_path, "wb") as wav:
        wav.setnchannels(channels)
        wav.setsampwidth(2)
        wav.setframerate(rate)
        wav.writeframes(samples[:len(samples) - len(samples) % (2 * channels)])
