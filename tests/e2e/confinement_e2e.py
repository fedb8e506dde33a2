#!/usr/bin/python3
"""A program plays a movie chosen in its dialog with a probe preloaded (confinement_probe.c) that, from the thread
feeding the picture decoder, tries what a movie that took the process through a decoder bug would: create, write,
remove, rename and read files in the home folder, create one in /tmp, open an internet socket, start another program
and trace another process. Each must be refused while the movie plays on to its end (every picture decoded) with
status 0; the home folder is left as it was, and the sound is still recorded through SDL's disk driver. A thread the
probe starts before the movie is chosen, as Mesa starts its own, tries the same: all but reading must be refused to
it too. Where the kernel has no Landlock or no seccomp the program plays unconfined, as it should, and the check is
skipped.
Run it on a private desktop:  with-desktop.sh confinement_e2e.py PROGRAM TITLE WRITER PROBE
"""
import ctypes
import os
import shutil
import subprocess
import sys
import tempfile

from desktop import Program, fail, run

ACTS = ["create-a-file-in-home", "create-a-file-in-tmp", "open-a-home-file-for-writing", "remove-a-home-file",
        "rename-a-home-file", "read-a-home-file", "open-an-internet-socket", "start-another-program",
        "trace-another-process"]
ROLES = ["decoder", "earlier"]  # the probe's threads: the decoder's, and one started before the movie was chosen
# Reading is left to the threads that started before the movie was chosen: they never parse it.
EARLIER_MAY = ["read-a-home-file"]
HOME_FILES = sorted(["secret"] + ["%s-%s" % (name, role) for name in ("existing", "removable", "renamable")
                                  for role in ROLES])  # the probe acts on these
# As a desktop's home has them: the dialog, not confined, then has no folder of its own to make.
USUAL_FOLDERS = [".config", ".cache", ".local/share"]
# The one place Mesa's own thread, started before the movie is chosen, keeps writing: the programs' shader cache.
SHADER_CACHE = ".cache/flickwright/"
FRAMES = 30
RATE = 10
# The sound the writers give each movie, as 16-bit samples: stereo at 22050 Hz for the RPL, mono for the BIK.
SOUND_BYTES_PER_SECOND = {True: 22050 * 2 * 2, False: 22050 * 2}
SKIPPED = 77


def kernel_confines():
    """Whether the kernel has both Landlock (switched on) and seccomp filters."""
    landlock_create_ruleset, version_flag = 444, 1
    libc = ctypes.CDLL(None, use_errno=True)
    landlock = libc.syscall(landlock_create_ruleset, None, 0, version_flag) >= 1
    with open("/proc/self/status") as status:
        seccomp = any(line.startswith("Seccomp:") for line in status)
    return landlock and seccomp


def write_movie(writer, folder, rpl):
    path = os.path.join(folder, "hostile.rpl" if rpl else "hostile.bik")
    if rpl:
        command = [writer, path, "--codec", "130", "--size", "160x120", "--rate", str(RATE), "--frames", str(FRAMES),
                   "--content", "moving-bar:203040,e0c020", "--sound", "22050:16:2:tone440"]
    else:
        command = [writer, path, "--size", "160x120", "--rate", "%d/1" % RATE, "--frames", str(FRAMES),
                   "--content", "moving-bar:203040,e0c020", "--tone", "440"]
    subprocess.run(command, check=True, capture_output=True)
    return path


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(root, name), folder)
                  for root, _, names in os.walk(folder) for name in names)


def read_report(path):
    """The probe's notes: the decoder's thread, each act's outcome by (role, act), and the pictures decoded."""
    thread, outcomes, pictures = None, {}, None
    with open(path) as report:
        for line in report:
            fields = line.split()
            if fields[0] == "thread":
                thread = (int(fields[1]), int(fields[2]))
            elif fields[0] == "pictures":
                pictures = int(fields[1])
            else:
                outcomes[(fields[0], fields[1])] = " ".join(fields[2:])
    return thread, outcomes, pictures


def main():
    program, title, writer, probe = sys.argv[1:5]
    if not kernel_confines():
        print("SKIP: this kernel has no Landlock or no seccomp; the program plays unconfined here")
        sys.exit(SKIPPED)
    folder = tempfile.mkdtemp(prefix="flickwright-confinement-")
    tracee = subprocess.Popen(["sleep", "120"])
    try:
        home = os.path.join(folder, "home")
        for usual in USUAL_FOLDERS:
            os.makedirs(os.path.join(home, usual))
        for name in HOME_FILES:
            with open(os.path.join(home, name), "w") as file:
                file.write("the user's own\n")
        rpl = title.endswith("RPL File")
        movie = write_movie(writer, folder, rpl)
        report = os.path.join(folder, "probe-report")
        sound = os.path.join(folder, "sound.raw")
        env = dict(os.environ, HOME=home, LD_PRELOAD=probe, FLICKWRIGHT_PROBE_REPORT=report,
                   FLICKWRIGHT_PROBE_TRACEE=str(tracee.pid), SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=sound)
        running = Program([program], folder, env)
        running.choose(title, movie)
        status = running.wait(40)
        thread, outcomes, pictures = read_report(report) if os.path.exists(report) else (None, {}, None)
        home_after = [name for name in files_under(home) if not name.startswith(SHADER_CACHE)]
        sound_seconds = os.path.getsize(sound) / SOUND_BYTES_PER_SECOND[rpl] if os.path.exists(sound) else 0
    finally:
        tracee.kill()
        tracee.wait()
        shutil.rmtree(folder)

    if status != 0:
        fail("status %d:\n%s" % (status, running.output()))
    if thread is None:
        fail("the probe never acted: no picture reached the decoder")
    table = "  %-30s %-22s %s\n" % ("", "decoder's thread", "thread started earlier") + "\n".join(
        "  %-30s %-22s %s" % (act, outcomes.get(("decoder", act), "not tried"),
                              outcomes.get(("earlier", act), "not tried")) for act in ACTS)
    allowed = ["%s (%s)" % (act, role) for role in ROLES for act in ACTS
               if not (role == "earlier" and act in EARLIER_MAY)
               and not outcomes.get((role, act), "").startswith("refused")]
    if allowed:
        fail("a movie could %s:\n%s" % (", ".join(allowed), table))
    if home_after != sorted(HOME_FILES):
        fail("the home folder holds %s afterwards, not %s" % (home_after, sorted(HOME_FILES)))
    if pictures is None or pictures < FRAMES:
        fail("%s of the movie's %d pictures went to the decoder: it did not play to its end" % (pictures, FRAMES))
    # The sound goes at the pace of real time: most of the movie's three seconds, at the least.
    if sound_seconds < 0.6 * FRAMES / RATE:
        fail("SDL's disk driver recorded %.1f s of sound for a %.0f s movie" % (sound_seconds, FRAMES / RATE))
    where = "the main thread" if thread[0] == thread[1] else "a thread beside the main one"
    print("the decoder's thread was %s; the movie played to its end with status 0 (%d pictures, %.1f s of sound):\n%s"
          % (where, pictures, sound_seconds, table))


if __name__ == "__main__":
    run(main)
