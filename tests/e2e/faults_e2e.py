#!/usr/bin/python3
"""A program on a desktop plays a movie chosen in its dialog while something fails under it; each fault ends
cleanly. Checks, one per command:
  no-sound-device  SDL finds no sound driver: the movie plays silent on the system clock, in about its length,
                   and the program ends with status 0.
  sound-fails      the sound device stops mid-movie (SDL's disk driver writing to a tiny file system that fills
                   up): the pictures go on to the movie's end, in about its length; status 0.
  display-goes     the X server goes away mid-movie: the program ends within a second or two, not killed by a
                   signal that dumps core, and leaves no core file.
  file-cut         the movie file is cut to a third while it plays: playback ends, or goes on with what was
                   read, and the program ends with status 0 within the movie's length.
  file-removed     the movie file is removed while it plays: it plays on to its end; status 0.
  no-winplay       (the RPL program) no player library beside the program: an error box; Return dismisses it
                   and the program ends with status 0.
  winplay-name-missing  (the RPL program) a player library without one of the names it binds: the same.
Run it on a private desktop:  with-desktop.sh faults_e2e.py COMMAND PROGRAM TITLE WRITER [STUB_LIBRARY]
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from desktop import (ProcessorWaits, Program, Recipe, Sound, desktop_server_pid, disk_audio, fail, moving_bar,
                     press_return_in, run, wait_for_error_box, wait_for_window, write_movie)

CORE_SIGNALS = {signal.SIGQUIT, signal.SIGILL, signal.SIGTRAP, signal.SIGABRT, signal.SIGBUS, signal.SIGFPE,
                signal.SIGSEGV, signal.SIGSYS, signal.SIGXCPU, signal.SIGXFSZ}
SKIPPED = 77  # the check cannot be set up here (a file system cannot be mounted)
PLAYING_TITLE = "Sample Application"  # the program's main window, which playback shows on
BACKGROUND, BAR = (0x20, 0x30, 0x40), (0xe0, 0xc0, 0x20)  # the moving bar's


class Check:
    def __init__(self, program, title, writer, folder):
        self.title, self.writer, self.folder = title, writer, folder
        self.rpl = title.endswith("RPL File")
        # A link keeps the program's folder, where the dialog opens, beside the movies.
        self.program = os.path.join(folder, os.path.basename(program))
        os.symlink(os.path.realpath(program), self.program)
        self.real_program = os.path.realpath(program)

    def write_movie(self, name, seconds, sound=True):
        """A movie of `seconds` at 10 frames a second, with a tone unless told otherwise (stereo in an RPL)."""
        fmt = "rpl" if self.rpl else "bik"
        path = os.path.join(self.folder, name + "." + fmt)
        tone = Sound("tone440", 22050, 2 if self.rpl else 1) if sound else None
        write_movie(self.writer, path, Recipe(fmt, (160, 120), 10 * seconds, [moving_bar(BACKGROUND, BAR)], 10, tone,
                                              codec=130 if self.rpl else None))
        return path

    def start(self, movie, env=None, program=None):
        """The program with `movie` chosen in its dialog, once its full-screen window is up; and when that was."""
        running = Program([program or self.program], self.folder, env)
        running.choose(self.title, movie)
        wait_for_window(PLAYING_TITLE, 30, running)
        return running, time.monotonic()


def expect_status_0(running, seconds, what):
    status = running.wait(seconds)
    if status != 0:
        fail("status %d %s:\n%s" % (status, what, running.output()))


def expect_about(elapsed, low, high, what):
    if not low < elapsed < high:
        fail("%s took %.1f s, expected %.0f to %.0f s" % (what, elapsed, low, high))


def no_sound_device(check):
    movie = check.write_movie("silent", 4)
    running, started = check.start(movie, dict(os.environ, SDL_AUDIODRIVER="no-such-driver"))
    expect_status_0(running, 20, "without a sound device")
    expect_about(time.monotonic() - started, 2.5, 9, "a 4 s movie without a sound device")
    return "a 4 s movie played silent in %.1f s" % (time.monotonic() - started)


def sound_fails(check):
    mount = os.path.join(check.folder, "full")
    os.mkdir(mount)
    # 32 KiB hold about a fifth of a second of the stereo tone: the device fails early in the movie.
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=32k", "tmpfs", mount], capture_output=True).returncode:
        print("SKIP: no tmpfs could be mounted here")
        sys.exit(SKIPPED)
    try:
        movie = check.write_movie("tone", 5)
        sound_file = os.path.join(mount, "sound.raw")
        running, started = check.start(movie, disk_audio(sound_file))
        expect_status_0(running, 25, "after the sound device failed")
        elapsed = time.monotonic() - started
        written = os.path.getsize(sound_file) if os.path.exists(sound_file) else 0
    finally:
        subprocess.run(["umount", "-l", mount], capture_output=True)
    if written < 16 * 1024:
        fail("the sound device wrote only %d bytes: it never filled its file system" % written)
    expect_about(elapsed, 3.5, 12, "a 5 s movie whose sound device failed")
    return "the device stopped after %d bytes; the 5 s movie played on and ended in %.1f s" % (written, elapsed)


def display_goes(check):
    movie = check.write_movie("long", 20)
    running, _ = check.start(movie)
    time.sleep(1.5)
    with ProcessorWaits(os.getpid(), running.process.pid) as waits:
        os.kill(desktop_server_pid(), signal.SIGKILL)
        gone = time.monotonic()
        if not running.ended_within(5):
            running.kill()
            fail("the program was still running 5 s after the X server went away")
    status = running.process.returncode
    took = running.end_time() - gone
    allowed = 2 + waits.between(gone, running.end_time())
    if status < 0 and -status in CORE_SIGNALS:
        fail("the program was killed by %s:\n%s" % (signal.Signals(-status).name, running.output()))
    cores = [name for name in os.listdir(check.folder) if name.startswith("core")]
    if cores:
        fail("the program left %s" % cores)
    if took > allowed:
        fail("the program took %.1f s to end after the X server went away (allowed %.1f s)" % (took, allowed))
    return "the program ended %.2f s after the X server went away, with status %d" % (took, status)


def file_cut(check):
    movie = check.write_movie("cut", 8)
    running, started = check.start(movie)
    time.sleep(1.5)
    os.truncate(movie, os.path.getsize(movie) // 3)
    expect_status_0(running, 25, "after its movie was cut")
    elapsed = time.monotonic() - started
    expect_about(elapsed, 1.4, 14, "an 8 s movie cut at 1.5 s")
    return "the program ended with status 0 %.1f s after its movie started" % elapsed


def file_removed(check):
    movie = check.write_movie("removed", 5)
    running, started = check.start(movie)
    time.sleep(1.5)
    os.remove(movie)
    expect_status_0(running, 25, "after its movie was removed")
    elapsed = time.monotonic() - started
    expect_about(elapsed, 3.5, 12, "a 5 s movie removed at 1.5 s")
    return "the movie played on and ended in %.1f s" % elapsed


def error_box_then_status_0(check, program):
    movie = check.write_movie("any", 2, sound=False)
    running = Program([program], check.folder)
    running.choose(check.title, movie)
    box = wait_for_error_box(running, 30)
    time.sleep(0.3)
    press_return_in(box)
    expect_status_0(running, 10, "after the error box")
    return "an error box, and status 0 once it was dismissed"


def program_copy(check):
    """A copy of the program, which looks for its player library beside itself, in the movies' folder, with the
    program of its file dialog beside it."""
    copy = os.path.join(check.folder, "flickwright-rpl23-copy")
    shutil.copy(check.real_program, copy)
    dialog = os.path.join(os.path.dirname(check.real_program), "flickwright-file-dialog")
    shutil.copy(dialog, check.folder)
    return copy


def no_winplay(check):
    return error_box_then_status_0(check, program_copy(check))


def winplay_name_missing(check, stub):
    copy = program_copy(check)
    shutil.copy(stub, os.path.join(check.folder, "libwinplay.so"))
    return error_box_then_status_0(check, copy)


def main():
    command, program, title, writer = sys.argv[1:5]
    with tempfile.TemporaryDirectory() as folder:
        check = Check(program, title, writer, folder)
        checks = {"no-sound-device": no_sound_device, "sound-fails": sound_fails, "display-goes": display_goes,
                  "file-cut": file_cut, "file-removed": file_removed, "no-winplay": no_winplay}
        if command == "winplay-name-missing":
            result = winplay_name_missing(check, sys.argv[5])
        else:
            result = checks[command](check)
    print("PASS: " + result)


if __name__ == "__main__":
    run(main)
