"""The players the benchmark compares and how each is started: ours through their open-file dialog (the path
typed into its location entry, then Return: the choice), the peers from their command line with the flags that
make them play as ours do (full screen, nothing drawn over the picture, exit at the end, Escape quits). Every
player plays its sound through SDL's disk audio driver, with disk_audio_log.so noting when each buffer is written."""
import os
import time
from collections import namedtuple

import probe
from desktop import Failure, Program, cpu_seconds, disk_audio

# dialog: the title of our program's open-file dialog; None for a peer, which takes the movie on its command line.
Player = namedtuple("Player", "name formats dialog command")


def ours(name, title, formats):
    program = lambda build, movie, work: [os.path.join(build, "variants", "flickwright-" + name)]
    return Player(name, formats, title, program)


def _mpv(build, movie, work):
    keys = os.path.join(work, "mpv-input.conf")
    with open(keys, "w") as f:
        f.write("ESC quit\n")  # mpv's own Escape only leaves full screen
    # s16: the sample format ours and ffplay hand SDL, so the disk file reads the same for all.
    return ["mpv", "--no-config", "--fs", "--really-quiet", "--no-osc", "--osd-level=0", "--ao=sdl",
            "--audio-format=s16", "--input-conf=" + keys, movie]


def _ffplay(build, movie, work):
    return ["ffplay", "-hide_banner", "-loglevel", "error", "-fs", "-autoexit", movie]


PLAYERS = [
    ours("bik5", "Open Korrindal 5 BIK File", ("bik",)),
    ours("rpl23", "Open Korrindal 2,3 RPL File", ("rpl",)),
    Player("ffplay", ("bik", "rpl"), None, _ffplay),
    Player("mpv", ("bik", "rpl"), None, _mpv),
]
PEERS = [player.name for player in PLAYERS if player.dialog is None]


class Sound:
    """Where a run's sound goes: the disk audio file and the log of its writes."""

    def __init__(self, work, tag):
        self.raw = os.path.join(work, tag + ".raw")
        self.log = os.path.join(work, tag + ".writes")

    def environment(self, tools):
        # Our programs also tell the moments on their way to the first picture (platform/trace/moments.h).
        return dict(disk_audio(self.raw), FLICKWRIGHT_BENCH_AUDIO_LOG=self.log,
                    LD_PRELOAD=os.path.join(tools, "disk_audio_log.so"), FLICKWRIGHT_TRACE_MOMENTS="1")

    def remove(self):
        for path in (self.raw, self.log):
            if os.path.exists(path):
                os.remove(path)


# A player started for a run: the program, the moment its figures count from (the choice, or the launch), and the
# CPU time ours and their dialog had spent when the choice was made (0 for a peer).
Started = namedtuple("Started", "program reference choosing_cpu")


def start(player, build, tools, movie, work, sound, before=lambda: None):
    """Starts `player` on `movie`; `before` runs just before the moment the figures count from."""
    command = player.command(build, movie, work)
    environment = sound.environment(tools)
    if player.dialog is None:
        before()
        launched = time.monotonic()
        return Started(Program(command, env=environment), launched, 0.0)
    program = Program(command, work, environment)
    try:
        program.type_in_dialog(player.dialog, movie, delay_ms=12)
        before()
        choosing_cpu = cpu_seconds(program.process.pid)
        return Started(program, probe.press(os.path.join(tools, "screen_probe"), "Return"), choosing_cpu)
    except BaseException:
        program.kill()
        raise


def finish(started, seconds):
    """Waits for the player's exit, killing it after `seconds`: its resource usage and the moment it exited. Fails
    unless it exited with status 0."""
    program = started.program
    status = program.wait(seconds)
    if status != 0:
        printed = program.output().strip()
        raise Failure("exit status %d%s" % (status, (": " + printed[-400:]) if printed else ""))
    return program.usage, program.end_time()
