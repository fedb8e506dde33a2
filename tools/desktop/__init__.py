"""Drives programs on a desktop (a private one from with-desktop.sh, which puts this package on the import path) the
way a person would: starts a program, chooses a movie in its open-file dialog, waits for its windows, takes
screenshots, watches the screen's pixels frame by frame and records its sound through SDL's disk audio driver; and
writes the movies it plays from recipes. The end-to-end checks, the demo and the benchmark all drive programs with it.

Its modules, by concern, and what each holds (everything here but accessibility is taken from the package itself:
`from desktop import Program, fail`):
  checks         Failure, fail, run: how a check reports
  windows        windows found by title, a program's error box answered; how long a dialog may take to come up
  programs       Program: started, chosen a movie in its dialog, waited for, its end time, usage and output
  processor      CPU time spent, and the time a busy machine kept its threads waiting for a processor
  screen         the screen's pixels straight from the X server, screenshots, pictures read from files
  watches        the screen watched frame by frame: colours first seen, the moving bar's frames
  colours        colours as RGB tuples, compared with one near, and their "RRGGBB" text
  sound          the disk audio driver: its environment, its clock, its samples, a WAV of them
  movies         movie recipes for both writers, and movies written from them
  accessibility  windows read through the accessibility tree (import desktop.accessibility: it needs PyGObject)
"""
from .checks import Failure, fail, run
from .colours import from_hex, hex_colour, near
from .movies import (COLOUR_BARS, Recipe, Sound, flash, moving_bar, pattern, samples_format, solid, split_lr,
                     write_movie, write_movies)
from .processor import ProcessorWaits, cpu_seconds, desktop_server_pid
from .programs import Program
from .screen import Picture, Screen, read_picture, screen_colours, screenshot
from .sound import disk_audio, s16_samples, sound_clock, write_wav
from .watches import ColourWatch, MovingBarWatch, ScreenWatch, bar_frames
from .windows import DIALOG_SECONDS, press_return_in, wait_for_error_box, wait_for_window, window_ids, window_named
