"""The colours a Bink program shows for the colours the checks' BIK movies are written with, as fixed numbers: each
colour's BT.601 studio-range planes read back by the standard conversion, worked out once and written down here, not
computed with the writer's or the shader's own constants. bik5 shows each written colour itself; bik4, which reads Cr
and Cb the other way round, shows the second colour of its row."""

# The writer's eight colour bars, left to right.
BARS = [(255, 255, 255), (255, 255, 0), (0, 255, 255), (0, 255, 0), (255, 0, 255), (255, 0, 0), (0, 0, 255), (0, 0, 0)]

# Written colour: the colour bik4 shows for it.
SHOWN_SWAPPED = {
    (255, 255, 255): (255, 255, 255),
    (255, 255, 0): (47, 255, 255),
    (0, 255, 255): (240, 192, 0),
    (0, 255, 0): (32, 247, 0),
    (255, 0, 255): (223, 8, 255),
    (255, 0, 0): (15, 63, 255),
    (0, 0, 255): (208, 0, 0),
    (0, 0, 0): (0, 0, 0),
    (200, 60, 40): (52, 100, 227),
    (40, 160, 90): (96, 146, 20),
    (60, 70, 200): (176, 39, 53),
}


def shown_colour(rgb, swapped):
    """The colour a program shows for a movie written in `rgb`, with Cr and Cb exchanged if swapped."""
    return SHOWN_SWAPPED[tuple(rgb)] if swapped else tuple(rgb)
