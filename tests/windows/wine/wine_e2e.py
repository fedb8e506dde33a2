#!/usr/bin/python3
"""The Windows programs end to end under Wine: the real open-file dialog, message boxes, Direct3D 9 and
DirectDraw, with test doubles of binkw32.dll and WINPLAY.DLL that play scripted movies and journal every call.

Checks, one per command (PROGRAM is flickwright-bik4, -bik5 or -rpl23):
  dialog            the dialog's title, its one filter, the initial folder it is given and opens in (from the
                    command line, as --launch says), the OPENFILENAME flags; Escape cancels it, the program ends
                    with status 0 and its main window was never shown
  bink-to-the-end   a scripted movie plays through: the journal holds the Bink path's calls in order, every frame
                    up to the end decoded (skips included), the movie paused and closed; status 0
  bink-escape       Escape held mid-movie ends playback at once: movie paused and closed; status 0
  bink-close        closing the window mid-movie ends playback through the quit request, the movie left open
  bink-refused      a movie the library will not open: the box "Error create Bink", then status 0
  bink-no-800x600   run on a screen Wine cannot switch to 800x600: the box "Error create Direct3D", the movie
                    never opened, status 0
  replay-to-the-end a scripted movie plays through WINPLAY.DLL: the journal holds the replay path's calls and
                    values in order, on Wine's DirectDraw through IDirectDraw2 in exclusive full-screen mode
  replay-escape     Escape held mid-movie ends the frame loop after the frame, then the library is shut down
  replay-without-library  no WINPLAY.DLL beside the program: the box "Error load WINPLAY.DLL", then status 0

What Wine cannot show: colours. Its shader compiler does not know tex2D, so both YUV shaders fail to compile and
the quad is drawn without a pixel shader; and it presents DirectDraw through the program's window, which the
RPL path keeps hidden.

Wine has been seen, rarely, to end in its own tear-down after the program had done all it is checked for: aborted on
a damaged Linux heap, which no Windows code touches, or killed by a signal once the program's libraries were detaching
for its exit. A check that sees this says so and runs once more from the start, and the second run decides.

Run it on a private desktop, 800x600 unless the check wants another:
    with-desktop.sh --screen 800x600x24 wine_e2e.py CHECK PROGRAM EXE_DIR DOUBLES_DIR PREFIX WORK_DIR [options]
"""
import argparse
import os
import re
import subprocess
import time

import call_journal as calls
from desktop import fail, run
from wine_session import (MAIN_WINDOW, RPL_DESKTOP, WineAborted, WineProgram, activate, main_windows, mapped,
                          require_wine, stage, traced_text, windows_path)

DIALOGS = {
    "flickwright-bik4": ("Open Korrindal 4 BIK File", "BIK Movie *.BIK", "*.BIK"),
    "flickwright-bik5": ("Open Korrindal 5 BIK File", "BIK Movie *.BIK", "*.BIK"),
    "flickwright-rpl23": ("Open Korrindal 2,3 RPL File", "RPL Movie *.RPL", "*.RPL"),
}
OPEN_FILE_FLAGS = "0x00001800"  # OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST
LONG_MOVIE_FRAMES = 600
REACTION_SECONDS = 3  # from Escape or the close request to the end of the program, Wine's tear-down included


class Check:
    def __init__(self, args):
        self.args = args
        self.title = DIALOGS[args.program][0]
        self.folder = os.path.join(args.work, "programs")
        self.program = None

    def stage(self, libraries, folder=None):
        return stage(folder or self.folder, self.args.exe_dir, self.args.doubles_dir, self.args.program, libraries)

    def start(self, exe, arguments=()):
        self.program = WineProgram(self.args.prefix, exe, arguments)
        return self.program

    def movie(self, name, settings):
        """Writes a movie script into the program's folder; its path."""
        path = os.path.join(self.folder, name)
        with open(path, "w") as script:
            script.write("\n".join(settings) + "\n")
        return path

    def play(self, name, settings, libraries):
        """Starts the program and chooses the movie `name` in its dialog by name alone, so that it is found in
        the folder the dialog opened in; the movie's path."""
        exe = self.stage(libraries)
        path = self.movie(name, settings)
        self.start(exe).choose(self.title, name)
        return path

    def ended_with_0(self, seconds):
        status = self.program.wait(seconds)
        aborted = self.program.teardown_fault(status)
        if aborted:
            raise WineAborted("Wine ended with status %d, %s" % (status, aborted))
        if status != 0:
            fail("the program ended with status %d\n%s" % (status, self.program.output()))

    def only_message(self, text):
        self.program.dismiss_message_box()
        self.ended_with_0(10)
        shown = self.program.message_box_texts()
        if shown != [text]:
            fail("message boxes shown: %r, expected one saying %r" % (shown, text))

    def stop(self):
        if self.program is not None:
            self.program.stop_wine()


def wait_for_journal(movie, enough, seconds, program):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        lines = calls.read_journal(movie)
        if enough(lines):
            return lines
        if not program.running():
            fail("the program ended early; its journal:\n%s" % "\n".join(lines[-10:]))
        time.sleep(0.1)
    fail("the journal did not get that far in %d s:\n%s" % (seconds, "\n".join(calls.read_journal(movie)[-10:])))


def hold_key(key, program, window_title):
    """Holds `key` down on the window titled `window_title` until the program ends or REACTION_SECONDS pass;
    how long it took."""
    activate(program.wait_for_window(window_title, 5))
    pressed = time.monotonic()
    subprocess.run(["xdotool", "keydown", key], check=True)
    try:
        program.wait(REACTION_SECONDS)
    finally:
        subprocess.run(["xdotool", "keyup", key])
    return time.monotonic() - pressed


def agree(actual, expected, what):
    difference = calls.differences(actual, expected)
    if difference:
        fail("%s: %s" % (what, difference))


# The open-file dialog.

def launch(check, style):
    """Stages the program for one way of starting it; its path, its command-line arguments and the folder the
    dialog should open in."""
    work = check.args.work
    if style == "quoted-path":
        # A path with a blank reaches the program quoted; the opening quote is dropped from the folder.
        folder = os.path.join(work, "Movie Folder")
        return check.stage(["binkw32.dll"], folder), [], folder
    exe = check.stage(["binkw32.dll"])
    if style == "folder-argument":
        # A quoted argument with a backslash gives its own folder.
        other = os.path.join(work, "Other Movies")
        os.makedirs(other, exist_ok=True)
        return exe, [windows_path(other) + "\\pick"], other
    return exe, [], check.folder


def listed_filters(program):
    """The entries added to the dialog's filter list: the list box that got the first entry."""
    added = [re.match(r'\[(\w+)\]: added item (\d+) L"(.*)"$', line) for line in
             program.traces("listbox", "LISTBOX_InsertString")]
    added = [match for match in added if match]
    if not added:
        return []
    filter_box = added[0].group(1)
    return [traced_text(match.group(3)) for match in added if match.group(1) == filter_box]


def initial_folders(program):
    """The folder the dialog was given and the one it settled on, from Wine's trace of its set-up."""
    folders = {}
    for line in program.traces("commdlg", "FILEDLG95_InitControls"):
        match = re.match(r'(Before|After) manipulation, file = L".*", dir = L"(.*)"$', line)
        if match:
            folders[match.group(1)] = traced_text(match.group(2))
    return folders.get("Before"), folders.get("After")


def check_dialog(check):
    title, filter_text, pattern = DIALOGS[check.args.program]
    exe, arguments, folder = launch(check, check.args.launch)
    expected_folder = windows_path(folder) + "\\"
    # Files for the dialog to match against its filter.
    for name in ("movie.bik", "scene.rpl"):
        open(os.path.join(folder, name), "w").close()
    program = check.start(exe, arguments)
    dialog = program.wait_for_window(title)
    shown_main_windows = [window for window in main_windows() if mapped(window)]
    activate(dialog)
    subprocess.run(["xdotool", "key", "Escape"], check=True)
    check.ended_with_0(5)

    flags = program.traces("commdlg", "GetOpenFileNameA")
    if flags != ["flags " + OPEN_FILE_FLAGS]:
        fail("the dialog was asked with %r, expected flags %s" % (flags, OPEN_FILE_FLAGS))
    filters = listed_filters(program)
    if filters != [filter_text]:
        fail("the filter list holds %r, expected only %r" % (filters, filter_text))
    masks = {mask.lower() for mask in re.findall(r', L"(.*)"$', "\n".join(
        program.traces("path", "PathMatchSpecExW")), re.M)}
    if masks != {pattern.lower()}:
        fail("the dialog matched file names against %r, expected %r" % (sorted(masks), pattern))
    given, opened = initial_folders(program)
    if given != expected_folder or opened != expected_folder:
        fail("initial folder given %r, opened %r; expected %r" % (given, opened, expected_folder))
    if shown_main_windows:
        fail("the main window %r was shown while the dialog was up" % MAIN_WINDOW)
    opened_movies = [name for name in os.listdir(os.path.dirname(exe)) if name.endswith(".journal")]
    if opened_movies:
        fail("a movie was opened after the dialog was cancelled: %s" % opened_movies)
    print("dialog %r with the one filter %r (%s), opened in %s; cancelled: status 0"
          % (title, filter_text, pattern, opened))


# The Bink path.

def bink_settings(args, frames, extra=()):
    width, height = args.size.split("x")
    settings = ["size %s %s" % (width, height), "frames %d" % frames, "rate %d" % args.rate,
                "alpha %d" % (1 if args.alpha else 0), "frame 41 240 110 255", "frame 210 16 146 128"]
    settings += ["skip %d" % frame for frame in args.skip]
    return settings + list(extra)


def planes(args):
    return "Y Cr Cb A" if args.alpha else "Y Cr Cb"


def check_bink_to_the_end(check):
    args = check.args
    started = time.monotonic()
    movie = check.play("movie.bik", bink_settings(args, args.frames), ["binkw32.dll"])
    check.ended_with_0(args.frames / args.rate + 30)
    took = time.monotonic() - started
    lines = calls.read_journal(movie)
    expected = (calls.bink_start(windows_path(movie)) +
                calls.bink_passes_to_the_end(args.frames, planes(args), args.skip) + calls.BINK_CLOSING)
    agree(calls.without_waiting(lines), expected, "the Bink path's calls")
    if calls.BINK_WAITING not in lines:
        fail("the program never had to wait for a frame: it does not leave the pacing to BinkWait")
    frames = calls.decoded_frames(lines)
    print("played %s: frames %s decoded in order, %d decoding passes, movie closed; status 0 after %.1f s"
          % (os.path.basename(movie), frames, calls.bink_pass_count(lines), took))
    # Wine's shader compiler decides whether the frame is drawn with the YUV shaders; colours are not checked.
    unknown = len(re.findall(r'Function "tex2D" is not defined', check.program.log()))
    print("pixel shaders Wine's compiler refused for not knowing tex2D: %d" % unknown)


def start_long_bink_movie(check):
    movie = check.play("long.bik", bink_settings(check.args, LONG_MOVIE_FRAMES), ["binkw32.dll"])
    wait_for_journal(movie, lambda lines: len(calls.decoded_frames(lines)) >= 3, 60, check.program)
    return movie


def check_bink_escape(check):
    movie = start_long_bink_movie(check)
    took = hold_key("Escape", check.program, MAIN_WINDOW)
    check.ended_with_0(1)
    lines = calls.without_waiting(calls.read_journal(movie))
    passes = calls.bink_pass_count(lines)
    expected = (calls.bink_start(windows_path(movie)) +
                calls.bink_passes(passes, LONG_MOVIE_FRAMES, planes(check.args))[0] + calls.BINK_CLOSING)
    agree(lines, expected, "after Escape")
    print("Escape ended playback after %d passes: movie paused and closed; status 0, %.1f s after the key went down"
          % (passes, took))


def check_bink_close(check):
    movie = start_long_bink_movie(check)
    window = check.program.wait_for_window(MAIN_WINDOW, 5)
    activate(window)
    asked = time.monotonic()
    # The window manager's close, as a person asks for it: the program gets WM_CLOSE.
    subprocess.run(["xdotool", "key", "alt+F4"], check=True)
    check.ended_with_0(REACTION_SECONDS)
    took = time.monotonic() - asked
    lines = calls.without_waiting(calls.read_journal(movie))
    passes = calls.bink_pass_count(lines)
    passes_made = calls.bink_passes(passes, LONG_MOVIE_FRAMES, planes(check.args))[0]
    expected = calls.bink_start(windows_path(movie)) + passes_made
    agree(lines, expected, "after closing the window")
    print("closing the window ended playback after %d passes, the movie left open; status 0, %.1f s after"
          % (passes, took))


def check_bink_refused(check):
    movie = check.play("refused.bik", bink_settings(check.args, 10, ["refuse"]), ["binkw32.dll"])
    check.only_message("Error create Bink")
    path = windows_path(movie)
    agree(calls.read_journal(movie), calls.bink_opening(path)[:1] + ['BinkOpen("%s", 16384) = null' % path],
          "opening a refused movie")
    print("a refused movie: one box \"Error create Bink\", nothing after BinkOpen; status 0")


def check_bink_no_800x600(check):
    movie = check.play("movie.bik", bink_settings(check.args, 10), ["binkw32.dll"])
    check.only_message("Error create Direct3D")
    if os.path.exists(calls.journal_path(movie)):
        fail("the Bink library was called although the device could not be made:\n%s"
             % "\n".join(calls.read_journal(movie)))
    print("no 800x600 mode: one box \"Error create Direct3D\", the Bink library never called; status 0")


# The replay path.

def replay_settings(args, frames):
    width, height = args.size.split("x")
    precision, channels, rate = args.sound.split(",")
    return ["size %s %s" % (width, height), "frames %d" % frames, "rate %d" % args.rate,
            "sound %s %s %s" % (precision, channels, rate), "frame 200 60 40", "frame 40 160 90"]


def replay_setup(args, movie):
    width, height = (int(value) for value in args.size.split("x"))
    precision, channels, rate = (int(value) for value in args.sound.split(","))
    return calls.replay_setup(windows_path(movie), width, height, precision, channels, rate)


IID_IDIRECTDRAW2 = "{b3a6f3e0-2b43-11cf-a2de-00aa00b93356}"


def directdraw_use(program):
    """How the program took Wine's DirectDraw: the driver asked of DirectDrawCreate, the interfaces it asked
    the object for, and the cooperative levels it set, as "ddrawN flags"."""
    log = program.log()
    drivers = re.findall(r"trace:ddraw:DirectDrawCreate driver_guid (\S+),", log)
    asked = re.findall(r"trace:ddraw:ddraw1_QueryInterface iface \w+, riid (\{[-0-9a-f]+\})", log)
    levels = ["%s %s" % match for match in
              re.findall(r"trace:ddraw:(ddraw\d)_SetCooperativeLevel iface \w+, window \w+, flags (\w+)", log)]
    return drivers, asked, levels


def check_replay_to_the_end(check):
    args = check.args
    started = time.monotonic()
    movie = check.play("movie.rpl", replay_settings(args, args.frames), ["binkw32.dll", "WINPLAY.DLL"])
    check.ended_with_0(args.frames / args.rate + 30)
    took = time.monotonic() - started
    expected = (replay_setup(args, movie) + calls.replay_frames(args.frames, args.frames) +
                calls.replay_counters(args.frames, args.frames) + calls.REPLAY_SHUTDOWN)
    agree(calls.read_journal(movie), expected, "the replay path's calls")
    drivers, asked, levels = directdraw_use(check.program)
    if drivers != ["(null)"] or asked != [IID_IDIRECTDRAW2]:
        fail("DirectDrawCreate for drivers %r, then the object asked for %r; expected the default driver, then "
             "IDirectDraw2 %s" % (drivers, asked, IID_IDIRECTDRAW2))
    if levels != ["ddraw2 0x11"]:
        fail("cooperative levels set: %r, expected DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE (0x11) once, through "
             "IDirectDraw2" % levels)
    print("played %s: all %d replay calls in order, %d frames; IDirectDraw2 in exclusive full-screen mode; "
          "status 0 after %.1f s" % (os.path.basename(movie), len(expected), args.frames, took))


def check_replay_escape(check):
    args = check.args
    movie = check.play("long.rpl", replay_settings(args, LONG_MOVIE_FRAMES), ["binkw32.dll", "WINPLAY.DLL"])
    wait_for_journal(movie, lambda lines: calls.played_frames(lines) >= 3, 60, check.program)
    took = hold_key("Escape", check.program, RPL_DESKTOP)
    check.ended_with_0(1)
    lines = calls.read_journal(movie)
    played = calls.played_frames(lines)
    expected = replay_setup(args, movie) + calls.replay_frames(played, LONG_MOVIE_FRAMES) + calls.REPLAY_SHUTDOWN
    agree(lines, expected, "after Escape")
    print("Escape ended the frame loop after frame %d, then the library was shut down; status 0, %.1f s after "
          "the key went down" % (played, took))


def check_replay_without_library(check):
    movie = check.play("movie.rpl", replay_settings(check.args, 10), ["binkw32.dll"])
    check.only_message("Error load WINPLAY.DLL")
    print("no WINPLAY.DLL: one box \"Error load WINPLAY.DLL\"; status 0")
    if os.path.exists(calls.journal_path(movie)):
        fail("something played the movie without the player library")


CHECKS = {
    "dialog": check_dialog,
    "bink-to-the-end": check_bink_to_the_end,
    "bink-escape": check_bink_escape,
    "bink-close": check_bink_close,
    "bink-refused": check_bink_refused,
    "bink-no-800x600": check_bink_no_800x600,
    "replay-to-the-end": check_replay_to_the_end,
    "replay-escape": check_replay_escape,
    "replay-without-library": check_replay_without_library,
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("check", choices=sorted(CHECKS))
    parser.add_argument("program", choices=sorted(DIALOGS))
    parser.add_argument("exe_dir")
    parser.add_argument("doubles_dir")
    parser.add_argument("prefix")
    parser.add_argument("work")
    parser.add_argument("--launch", choices=["plain", "quoted-path", "folder-argument"], default="plain")
    parser.add_argument("--size", default="320x240")
    parser.add_argument("--frames", type=int, default=10)
    parser.add_argument("--rate", type=int, default=20)
    parser.add_argument("--alpha", action="store_true")
    parser.add_argument("--skip", type=int, action="append", default=[], help="a frame after which to skip one")
    parser.add_argument("--sound", default="0,0,0", help="precision,channels,rate")
    args = parser.parse_args()

    require_wine()
    try:
        run_check(args)
    except WineAborted as aborted:
        # Wine has been seen to end so in its own tear-down, rarely, after the program had done all it is checked
        # for. A fault of the program's would show again: the second run must pass whole.
        print("%s\nThe check runs once more, afresh." % aborted)
        args.work = os.path.join(args.work, "again")
        run_check(args)


def run_check(args):
    check = Check(args)
    try:
        CHECKS[args.check](check)
    finally:
        check.stop()


if __name__ == "__main__":
    run(main)
