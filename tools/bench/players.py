"""The players the benchmark compares and how each is started: ours through their open-file dialog (the path
typed into its location entry, then Return: the choice), the peers from their command line with the flags that
make them play as ours do (full screen, nothing drawn over the picture, exit at the end, Escape quits). Every
player plays its sound through SDL's disk audio driver, with disk_audio_log.so noting when each buffer is written."""
import os
import signal
import subprocess
import threading
import time
from collections import namedtuple

import probe
from desktop import type_location, window_ids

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


class PlayerFailed(Exception):
    """A run that did not give its figure: the player failed, or never showed what was watched for."""


class Sound:
    """Where a run's sound goes: the disk audio file and the log of its writes."""

    def __init__(self, work, tag):
        self.raw = os.path.join(work, tag + ".raw")
        self.log = os.path.join(work, tag + ".writes")

    def environment(self, tools):
        return dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=self.raw,
                    FLICKWRIGHT_BENCH_AUDIO_LOG=self.log, LD_PRELOAD=os.path.join(tools, "disk_audio_log.so"))

    def remove(self):
        for path in (self.raw, self.log):
            if os.path.exists(path):
                os.remove(path)


class Playing:
    """A started player. `reference` is the moment its figures count from: the choice, or the launch.
    `choosing_cpu` is the CPU time ours and their dialog had spent when the choice was made; 0 for a peer."""

    def __init__(self, process, reference, output):
        self.process = process
        self.reference = reference
        self.output = output
        self.pidfd = os.pidfd_open(process.pid)
        self.choosing_cpu = 0.0

    def wait(self, seconds):
        """Waits for the exit: (resource usage, the moment the exit was seen); kills the player after `seconds`."""
        overdue = threading.Event()
        timer = threading.Timer(seconds, self._kill_overdue, (overdue,))
        timer.start()
        try:
            _, status, usage = os.wait4(self.process.pid, 0)
            exited = time.monotonic()
        finally:
            timer.cancel()
            timer.join()
            os.close(self.pidfd)
        self.process.returncode = os.waitstatus_to_exitcode(status)
        printed = self.printed()
        self.output.close()
        if overdue.is_set():
            raise PlayerFailed("still running after %.0f s; killed%s" % (seconds, printed))
        if self.process.returncode != 0:
            raise PlayerFailed("exit status %d%s" % (self.process.returncode, printed))
        return usage, exited

    def _kill_overdue(self, overdue):
        overdue.set()
        signal.pidfd_send_signal(self.pidfd, signal.SIGKILL)

    def kill(self):
        """Ends a player that the benchmark gives up on."""
        if self.process.returncode is None:
            signal.pidfd_send_signal(self.pidfd, signal.SIGKILL)
            try:
                self.wait(10)
            except PlayerFailed:
                pass

    def printed(self):
        self.output.seek(0)
        text = self.output.read().decode(errors="replace").strip()
        return (": " + text[-400:]) if text else ""


def _process_cpu(pid):
    """User + system seconds of a running process (all its threads so far); 0 once it is gone."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except OSError:
        return 0.0
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def _tree_cpu(pid):
    """User + system seconds of a running process and its running children (ours: the dialog's process)."""
    children = []
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/children" % (pid, task)) as f:
                children += [int(child) for child in f.read().split()]
        except OSError:
            pass
    return _process_cpu(pid) + sum(_process_cpu(child) for child in children)


def _type_movie_name(process, title, path):
    """Types `path` into the dialog's location entry, short of pressing Return."""
    deadline = time.monotonic() + 30
    while not window_ids(title):
        if process.poll() is not None or time.monotonic() > deadline:
            raise PlayerFailed("no dialog titled %r" % title)
        time.sleep(0.1)
    type_location(window_ids(title)[0], path, delay_ms=12)


def start(player, build, tools, movie, work, sound, before=lambda: None):
    """Starts `player` on `movie`; `before` runs just before the moment the figures count from."""
    output = open(os.path.join(work, "player-output"), "w+b")
    command = player.command(build, movie, work)
    environment = sound.environment(tools)
    if player.dialog is None:
        before()
        launched = time.monotonic()
        return Playing(subprocess.Popen(command, env=environment, stdout=output, stderr=output), launched, output)
    process = subprocess.Popen(command, cwd=work, env=environment, stdout=output, stderr=output)
    playing = Playing(process, None, output)
    try:
        _type_movie_name(process, player.dialog, movie)
        before()
        playing.choosing_cpu = _tree_cpu(process.pid)
        playing.reference = probe.press(os.path.join(tools, "screen_probe"), "Return")
    except BaseException:
        playing.kill()
        raise
    return playing
