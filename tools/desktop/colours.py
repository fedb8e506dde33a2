"""Colours as (red, green, blue) tuples of 0..255, one way of comparing them, and the "RRGGBB" text the movie writers
and the benchmark's screen_probe speak, converted at that edge."""


def near(colour, expected, tolerance):
    """Whether `colour` (None: not seen) is within `tolerance` of `expected` on every channel."""
    return colour is not None and max(abs(a - b) for a, b in zip(colour, expected)) <= tolerance


def hex_colour(rgb):
    return "%02x%02x%02x" % tuple(rgb)


def from_hex(text):
    """The colour of an "RRGGBB" text."""
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))
