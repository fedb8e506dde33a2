#!/usr/bin/python3
"""A whole pick-and-play with bik5 against the user's home folder, as on a desktop with a session bus.

Checks, one per command:
  fresh        a new home with its usual folders: the movie plays to its end with status 0, and afterwards the home
               holds no recent-files entry, no saved settings and no other file the program wrote (the graphics
               driver's shader cache in the programs' own cache folder aside).
  unwritable   a home nothing can be written into (a file, not a folder; root could write into any folder): the
               dialog still works and the movie plays to its end, status 0.
  none         no HOME at all: the same.
Run it on a private desktop:  with-desktop.sh home_e2e.py COMMAND PROGRAM BIKWRITE
"""
import argparse
import os
import shutil
import tempfile

from desktop import Program, Recipe, Sound, fail, run, solid, write_movie

TITLE = "Open Korrindal 5 BIK File"
USUAL_FOLDERS = ["Desktop", "Documents", "Videos", ".config", ".cache", ".local/share"]
# Mesa keeps the shaders it compiled in the programs' own cache folder, and in no other.
DRIVER_CACHES = (".cache/flickwright/mesa_shader_cache", ".cache/flickwright/mesa_shader_cache_db")


def files_under(folder):
    found = set()
    for root, _, names in os.walk(folder):
        for name in names:
            found.add(os.path.relpath(os.path.join(root, name), folder))
    return found


def play(program_path, bikwrite, folder, env):
    movie = os.path.join(folder, "short.bik")
    write_movie(bikwrite, movie, Recipe("bik", (160, 120), 10, [solid((0x30, 0x60, 0xc0))], 10, Sound("tone440")))
    program = Program([program_path], folder, env)
    program.choose(TITLE, movie)
    status = program.wait(30)
    if status != 0:
        fail("exit status %d:\n%s" % (status, program.output()))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("command", choices=["fresh", "unwritable", "none"])
    parser.add_argument("program")
    parser.add_argument("bikwrite")
    args = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="flickwright-home-")
    home = os.path.join(folder, "home")
    for usual in USUAL_FOLDERS:
        os.makedirs(os.path.join(home, usual))
    # Everything a desktop session would point into the home folder follows HOME here.
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env["SDL_AUDIODRIVER"] = "dummy"
    if args.command == "none":
        env.pop("HOME", None)
    elif args.command == "unwritable":
        env["HOME"] = os.path.join(folder, "home-file")
        open(env["HOME"], "w").close()
    else:
        env["HOME"] = home
    try:
        before = files_under(home)
        play(args.program, args.bikwrite, folder, env)
        written = sorted(f for f in files_under(home) - before if not f.startswith(DRIVER_CACHES))
    finally:
        shutil.rmtree(folder)
    if written:
        fail("the program wrote into its home folder: %s" % ", ".join(written))
    print("%s home: the movie played to its end with status 0; nothing written there" % args.command)


if __name__ == "__main__":
    run(main)
