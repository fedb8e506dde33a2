"""Runs a Windows program under Wine on the private desktop and reads what it left: Wine's trace of the real
dialogs and DirectDraw, the journal the test doubles write beside the movie, and its exit status."""
import os
import re
import shutil
import subprocess
import sys
import time

from desktop import Failure, Program, fail, wait_for_window, window_ids

# The skip status CTest is told about; CI never skips.
SKIPPED = 77

# Wine's trace channels the checks read: the open-file dialog, its list boxes (the filter list), file-name
# matching (the filter's pattern), message boxes (their text) and DirectDraw (the cooperative level).
WINE_TRACES = "fixme-all,+commdlg,+listbox,+path,+msgbox,+ddraw"

MAIN_WINDOW = "Sample Application"
# The virtual desktop the prefix gives the RPL program (wine_prefix.sh): the window that takes its keys.
RPL_DESKTOP = "Flickwright - Wine desktop"
MESSAGE_BOX = "Error"  # the platform's caption for a box shown without one
# How long a dialog may stay up after the Return that picks a file, and how often a name is given again before the
# check gives up on it.
DIALOG_GOES_SECONDS = 10
CHOOSE_ATTEMPTS = 3
# What Wine's dialog says of a name it cannot find, as a garbled one.
NAME_NOT_FOUND = "File does not exist"

# What the C library prints as it aborts a process whose heap it found damaged. Under Wine only Wine's own Linux
# side and the libraries it loads (X11, the GL) use that heap; the Windows program and the test doubles never do.
LINUX_HEAP_ABORT = re.compile(r"^(?:(?:malloc|malloc_consolidate|free|realloc|calloc|munmap_chunk|_int_malloc|"
                              r"_int_free)\(\): .*|double free or corruption.*|corrupted (?:size|double-linked).*)$",
                              re.MULTILINE)


# comdlg32, which every program here loads for its dialog, traces its DllMain: reason 0 with a non-null last
# argument is the process detaching its libraries as it exits, after the program asked to.
EXIT_DETACH = re.compile(r"trace:commdlg:DllMain \(\w+, 0, 0*[1-9a-fA-F]\w*\)")


class WineAborted(Failure):
    """Wine's own process ended in its tear-down, on a damaged Linux heap or killed by a signal once the program had
    begun to exit: the status is Wine's, not the program's."""


def require_wine():
    """Returns when Wine is there; otherwise skips, or fails in CI."""
    if shutil.which("wine"):
        return
    if os.environ.get("CI"):
        fail("Wine is not installed; CI must run the Windows programs under it (wine, wine32 in "
             "tools/debian-packages.txt)")
    print("SKIP: Wine is not installed (the wine and wine32 packages of tools/debian-packages.txt)")
    sys.exit(SKIPPED)


def windows_path(path):
    """The path as a Windows program sees it: Wine maps the Linux root to drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def traced_text(text):
    """A wide string as Wine's trace prints it (L"Z:\\\\dir"), back to plain text."""
    return text.replace("\\\\", "\\")


def stage(folder, exe_dir, doubles_dir, program, libraries):
    """A fresh folder holding the program and the given test doubles beside it; the program's path."""
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    shutil.copy(os.path.join(exe_dir, program + ".exe"), folder)
    for library in libraries:
        shutil.copy(os.path.join(doubles_dir, library), folder)
    return os.path.join(folder, program + ".exe")


class WineProgram(Program):
    """A Windows program started under Wine in the shared prefix, its output and Wine's trace kept in a file of its
    folder (wine.log) for whoever reads a failure."""

    def __init__(self, prefix, exe, arguments=()):
        folder = os.path.dirname(exe)
        self.env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG=WINE_TRACES, WINEDLLOVERRIDES="mscoree,mshtml=")
        super().__init__(["wine", exe] + list(arguments), folder, self.env, log=os.path.join(folder, "wine.log"))
        self.names_given_again = 0  # by choose(), after a Return the dialog did not take

    def log(self):
        """Everything the program and Wine printed, Wine's trace among it."""
        return Program.output(self)

    def output(self):
        """The end of what the program and Wine printed, for a failure message."""
        return self.log()[-3000:]

    def teardown_fault(self, status):
        """How Wine, not the program, came to end with `status`: the C library's last words where it aborted Wine
        for a damaged heap, or a signal (a negative status; a Windows exit code never is one) that ended the
        process after its libraries had begun to detach for the exit. None otherwise."""
        if status == 0:
            return None
        log = self.log()
        found = LINUX_HEAP_ABORT.search(log)
        if found:
            return "on its own damaged heap: " + found.group(0)
        if status < 0 and EXIT_DETACH.search(log):
            return "killed by signal %d after the program had begun to exit" % -status
        return None

    def traces(self, channel, function):
        """The text after "trace:<channel>:<function> " of every such line of Wine's trace."""
        pattern = re.compile(r"trace:%s:%s (.*)$" % (re.escape(channel), re.escape(function)))
        return [match.group(1) for match in map(pattern.search, self.log().splitlines()) if match]

    def wait_for_window(self, title, seconds=30):
        return wait_for_window(title, seconds, self)

    def choose(self, title, name):
        """Types `name` into the file-name box of the open-file dialog titled `title` (Alt+N goes there, and takes
        the box's whole text, which the typing replaces), then Return. On a busy machine Wine can take keys before
        its dialog has the focus where they were sent, and the name is lost; a dialog still up a while after the
        Return is given the name again, a message box about a garbled name answered first."""
        dialog = self.wait_for_window(title)
        for attempt in range(CHOOSE_ATTEMPTS):
            activate(dialog)
            subprocess.run(["xdotool", "key", "alt+n"], check=True)
            time.sleep(0.2)
            subprocess.run(["xdotool", "type", "--delay", "20", name], check=True)
            time.sleep(0.2)
            subprocess.run(["xdotool", "key", "Return"], check=True)
            if self._dialog_went(title):
                return
            print("wine_session: the dialog titled %r was still up after attempt %d to choose %r"
                  % (title, attempt + 1, name), file=sys.stderr)
            self.names_given_again += 1
            # The dialog's own message about a name it cannot find carries the dialog's title.
            for box in [window for window in window_ids(title) if window != dialog] + window_ids(MESSAGE_BOX):
                activate(box)
                subprocess.run(["xdotool", "key", "Return"], check=True)
            time.sleep(0.5)
        fail("the dialog titled %r took no name in %d attempts" % (title, CHOOSE_ATTEMPTS))

    def _dialog_went(self, title):
        deadline = time.monotonic() + DIALOG_GOES_SECONDS
        while time.monotonic() < deadline:
            if not window_ids(title) or not self.running():
                return True
            time.sleep(0.1)
        return False

    def dismiss_message_box(self, seconds=30):
        """Finds the program's message box by its caption and answers it with Return."""
        box = self.wait_for_window(MESSAGE_BOX, seconds)
        activate(box)
        subprocess.run(["xdotool", "key", "Return"], check=True)

    def message_box_texts(self):
        """The texts of the message boxes shown, less those the dialog itself showed about a name lost in typing."""
        texts = [traced_text(re.sub(r'^L"(.*)"$', r"\1", text)) for text in self.traces("msgbox", "MSGBOX_OnInit")]
        for _ in range(self.names_given_again):
            if NAME_NOT_FOUND in texts:
                texts.remove(NAME_NOT_FOUND)
        return texts

    def stop_wine(self):
        """Ends every Wine process of the prefix, so that none outlives the private desktop."""
        self.kill()
        subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True)


def activate(window):
    # Inside Wine's virtual desktop the window manager never sees the window activated, so the wait is bounded;
    # Wine's desktop window holds the keyboard there. Windows also come and go while xdotool works: a failed
    # activation shows in what follows, not here.
    try:
        subprocess.run(["xdotool", "windowactivate", "--sync", str(window)], capture_output=True, timeout=2)
    except subprocess.TimeoutExpired:
        pass
    time.sleep(0.3)


def mapped(window):
    info = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True).stdout
    return "IsViewable" in info


def main_windows():
    return window_ids(MAIN_WINDOW, only_visible=False)
