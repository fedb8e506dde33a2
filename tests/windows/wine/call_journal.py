"""The journals the Windows test doubles write beside a movie (its path + ".journal"), and the calls the two
playback paths are expected to make, spelled from named pieces in the order of their algorithms."""
import os
import re

REPEAT = re.compile(r"^(.*)  \((\d+) times\)$")


def journal_path(movie):
    return movie + ".journal"


def read_journal(movie):
    """The journal's lines, a line counted "(N times)" written out N times; [] when there is none."""
    path = journal_path(movie)
    if not os.path.exists(path):
        return []
    lines = []
    with open(path) as journal:
        for line in journal.read().splitlines():
            repeated = REPEAT.match(line)
            lines += [repeated.group(1)] * int(repeated.group(2)) if repeated else [line]
    return lines


def differences(actual, expected):
    """A readable account of where two journals part, or "" when they agree."""
    for index, (got, want) in enumerate(zip(actual, expected)):
        if got != want:
            before = actual[max(0, index - 3):index]
            return "call %d is\n  %s\nexpected\n  %s\n(after %s)" % (index + 1, got, want, before)
    if len(actual) != len(expected):
        extra = actual[len(expected):] or expected[len(actual):]
        which = "more calls than expected" if len(actual) > len(expected) else "calls missing"
        return "%s: %s" % (which, extra[:8])
    return ""


# The Bink path. Frame numbers are the double's: 1-based, the number the next BinkDoFrame decodes.

BINK_WAITING = "BinkWait(movie) = 1"


def bink_opening(path):
    return ["BinkSetSoundSystem(BinkOpenDirectSound, 0) = 1", 'BinkOpen("%s", 16384) = movie' % path]


def bink_start(path):
    return bink_opening(path) + ["BinkGetFrameBuffersInfo(movie, descriptor)"]


def bink_decode(frame, planes):
    return "BinkDoFrame(movie) = 0  // frame %d into %s" % (frame, planes)


def bink_passes(passes, frame_count, planes, skips_after=()):
    """The loop's decoding passes, `passes` of them from the first frame on, with the pacing polls that let
    each begin (the polls that made it wait are left out: their number depends on the machine's speed);
    also the frame number after them."""
    lines, frame, skipped = [], 1, set()
    next_frame = lambda f: 1 if f >= frame_count else f + 1  # noqa: E731
    for _ in range(passes):
        lines += ["BinkWait(movie) = 0", "BinkRegisterFrameBuffers(movie, descriptor)  // planes " + planes,
                  bink_decode(frame, planes)]
        while frame in skips_after and frame not in skipped:
            skipped.add(frame)
            frame = next_frame(frame)
            lines += ["BinkShouldSkip(movie) = 1", "BinkNextFrame(movie)", bink_decode(frame, planes)]
        frame = next_frame(frame)
        lines += ["BinkShouldSkip(movie) = 0", "BinkNextFrame(movie)"]
    return lines, frame


def bink_passes_to_the_end(frame_count, planes, skips_after=()):
    """The passes until the frame number reaches the frame count, where the movie is over."""
    for passes in range(1, frame_count + 1):
        lines, frame = bink_passes(passes, frame_count, planes, skips_after)
        if frame == frame_count:
            return lines
    raise ValueError("the movie never reaches its last frame number")


BINK_CLOSING = ["BinkPause(movie, 1) = 1", "BinkClose(movie)"]


def without_waiting(lines):
    return [line for line in lines if line != BINK_WAITING]


def decoded_frames(lines):
    return [int(m.group(1)) for m in (re.match(r"BinkDoFrame\(movie\) = 0  // frame (\d+)", l) for l in lines) if m]


def bink_pass_count(lines):
    return sum(1 for line in lines if line == "BinkWait(movie) = 0")


# The replay path, through the player library.

PLAY_RECT = "{0, 0, 640, 480}"
MAIN_WINDOW = 'window("Sample Application")'


def replay_setup(path, width, height, precision, channels, rate):
    expansion, played_as_stored = (4, 0) if precision == 4 else (1, 1)
    return [
        "Player_PassInDirectDrawObject(IDirectDraw2) = 0",
        'Player_InitMovie(&movie, 0, 0, "%s", 2097152) = 0' % path,
        "Movie_GetFormat(movie) = 124",
        "Movie_GetYSize(movie) = %d" % height,  # for 240 - height
        "Movie_GetYSize(movie) = %d" % height,
        "Movie_GetXSize(movie) = %d" % width,
        "Player_InitVideo(&video, movie, %d, %d, 0, %d, 0, 0, 640, 480, 0, 1, 13) = 0" % (width, height, 240 - height),
        "Player_InitPlaybackMode(%s, video, 1, 0) = 0  // primary and back buffer on 800x600x32" % MAIN_WINDOW,
        "Player_BlankScreen(%s)  // 2 surface(s) blanked" % PLAY_RECT,
        "Player_InitSoundSystem(%s) = 0" % MAIN_WINDOW,
        "Movie_GetSoundPrecision(movie) = %d" % precision,
        "Movie_GetSoundRate(movie) = %d" % rate,
        "Movie_GetSoundChannels(movie) = %d" % channels,
        "Movie_GetSoundPrecision(movie) = %d" % precision,
        "Movie_GetSoundPrecision(movie) = %d" % precision,
        "Player_InitSound(&sound, 16384, %d, %d, 4096, %d, %d, %d, 0) = 0"
        % (expansion, played_as_stored, channels, rate, precision),
        "Movie_SetSyncAdjust(movie, sound, 4) = 0",
        "Player_InitMoviePlayback(movie, video, sound) = 0",
        "Player_StartTimer(movie)",
        "Player_BlankScreen(%s)  // 2 surface(s) blanked" % PLAY_RECT,
    ]


def replay_counters(played, frame_count):
    return ["Movie_GetCurrentFrame(movie) = %d" % played, "Movie_GetTotalFrames(movie) = %d" % frame_count]


def replay_frames(played, frame_count):
    """The frame loop's first `played` passes: both counters asked afresh, then a frame played."""
    lines = []
    for frame in range(played):
        lines += replay_counters(frame, frame_count)
        lines.append("Player_PlayFrame(movie, video, sound, 0, &%s, 0, 0, 0) = 0  // frame %d shown"
                     % (PLAY_RECT, frame + 1))
    return lines


# The second entry bound by the name Player_ShutDownSoundSystem is called right after the first.
REPLAY_SHUTDOWN = ["Player_StopTimer(movie)", "Player_ShutDownSound(&sound)", "Player_ShutDownVideo(&video)",
                   "Player_ShutDownMovie(&movie)", "Player_ShutDownSoundSystem()", "Player_ShutDownSoundSystem()"]


def played_frames(lines):
    return sum(1 for line in lines if line.startswith("Player_PlayFrame("))
