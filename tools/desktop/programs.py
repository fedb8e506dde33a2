"""A program started as a person would start it, with a movie chosen in its open-file dialog: how the checks, the
demo and the benchmark start every program they watch, ours and the benchmark's peers."""
import os
import signal
import subprocess
import sys
import tempfile
import threading
import time

from .checks import fail
from .windows import DIALOG_SECONDS, wait_for_window, window_ids

# How often a path is typed into a dialog that does not take it, and how long after the Return a dialog may stay up
# once it has.
CHOOSE_ATTEMPTS = 3
CHOSEN_SECONDS = 15


class Program:
    """A program started in a folder, its output kept aside in files so that it never blocks on a full pipe:
    temporary ones, or with `log` one file at that path for both streams, kept for whoever reads a failure. A thread
    notes the moment it ended, however busy the caller is then; only wait() and kill() reap it, so that it can be
    signalled until then, and they read what it used (`usage`, from wait4: CPU time and peak resident set, its
    children's included)."""

    def __init__(self, command, folder=None, env=None, log=None):
        if log is None:
            self.stdout, self.stderr = tempfile.TemporaryFile(mode="w"), tempfile.TemporaryFile(mode="w")
        else:
            self.stdout, self.stderr = open(log, "w"), subprocess.STDOUT
        self.process = subprocess.Popen(command, cwd=folder, env=env, stdout=self.stdout, stderr=self.stderr,
                                        text=True)
        self.ended_at = None  # time.monotonic() when it ended
        self.usage = None
        self.ended = threading.Event()
        threading.Thread(target=self._note_end, daemon=True).start()

    def _note_end(self):
        try:
            os.waitid(os.P_PID, self.process.pid, os.WEXITED | os.WNOWAIT)
        except ChildProcessError:
            pass  # already collected by a wait of the caller's own
        self.ended_at = time.monotonic()
        self.ended.set()

    def type_in_dialog(self, title, path, delay_ms=20, dialog=None):
        """Types `path` into the location entry of the program's open-file dialog titled `title`, once it is up,
        short of the Return that picks it; returns the dialog's window. The entry's whole text is selected first, so
        that the typing replaces whatever an earlier attempt left there."""
        if dialog is None:
            dialog = wait_for_window(title, DIALOG_SECONDS, self)
        subprocess.run(["xdotool", "windowactivate", "--sync", str(dialog)], capture_output=True)
        time.sleep(0.5)
        subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+l"], check=True)
        time.sleep(0.3)
        subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+a"], check=True)
        subprocess.run(["xdotool", "type", "--delay", str(delay_ms), path], check=True)
        time.sleep(0.3)
        return dialog

    def choose(self, title, path, taken=True):
        """Picks `path` in the open-file dialog titled `title`: the location entry takes the typed path. A dialog that
        has only just come up on a busy machine, or on a new one where its first start loads fonts and icons, can
        lose keys typed before it is ready; where the dialog is expected to take the path (`taken`: not a path it
        refuses), a dialog still up a while after the Return, its program still running, is given the path again."""
        dialog = None
        for attempt in range(CHOOSE_ATTEMPTS):
            dialog = self.type_in_dialog(title, path, dialog=dialog)
            subprocess.run(["xdotool", "key", "Return"], check=True)
            if not taken:
                return
            if self._dialog_gone(dialog, title, CHOSEN_SECONDS):
                return
            print("the dialog titled %r was still up %d s after a Return (attempt %d); typing the path again"
                  % (title, CHOSEN_SECONDS, attempt + 1), file=sys.stderr)
        fail("the dialog titled %r took %s in none of %d attempts" % (title, path, CHOOSE_ATTEMPTS))

    def _dialog_gone(self, dialog, title, seconds):
        """Whether the dialog's window is gone, or the program has ended, within `seconds`."""
        deadline = time.monotonic() + seconds
        while self.running() and dialog in window_ids(title):
            if time.monotonic() > deadline:
                return False
            time.sleep(0.2)
        return True

    def running(self):
        return not self.ended.is_set()

    def ended_within(self, seconds):
        """Whether the program ends within `seconds`; once it has, process.returncode is its exit status."""
        if not self.ended.wait(seconds):
            return False
        self._reap()
        return True

    def wait(self, seconds):
        """The exit status; a program still running after `seconds` is killed and the check fails."""
        if not self.ended_within(seconds):
            self.kill()
            output = self.output()
            fail("the program did not end within %.1f s%s" % (seconds, ":\n" + output if output else ""))
        return self.process.returncode

    def end_time(self):
        """When the program ended (time.monotonic()); call once it has ended."""
        self.ended.wait(5)
        return self.ended_at

    def kill(self):
        if self.process.returncode is None:
            os.kill(self.process.pid, signal.SIGKILL)  # not reaped yet: the process id is still the program's
            self.ended.wait()
            self._reap()

    def _reap(self):
        if self.process.returncode is None:
            _, status, self.usage = os.wait4(self.process.pid, 0)
            self.process.returncode = os.waitstatus_to_exitcode(status)

    def printed(self):
        """What the program wrote to its standard output (with `log`, everything it wrote)."""
        return _written(self.stdout)

    def output(self):
        """Everything the program wrote, its standard output first."""
        return self.printed() + ("" if self.stderr is subprocess.STDOUT else _written(self.stderr))


def _written(stream):
    # Read through a file description of its own: the program, and any process it started that lives on, write
    # through the one they share with `stream`, at its offset.
    with open("/proc/self/fd/%d" % stream.fileno(), errors="replace") as written:
        return written.read()
