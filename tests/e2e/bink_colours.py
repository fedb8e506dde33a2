"""The colours a Bink program shows for the colours the checks' BIK movies are written with, as fixed numbers: each
colour's BT.601 studio-range planes and what the standard conversion makes of them, worked out once and written down
here, not computed with the writer's or the shader's own constants. bik5 reads the planes as written; bik4 reads Cr
and Cb the other way round."""

# The writer's eight colour bars, left to right.
BARS = [(255, 255, 255), (255, 255, 0), (0, 255, 255), (0, 255, 0), (255, 0, 255), (255, 0, 0), (0, 0, 255), (0, 0, 0)]

# The test colours keep every channel clear of 0 and 255 in both programs and are far from grey in Cr or in Cb,
# so that a conversion coefficient 5 % off moves a channel by 6 or more: (200, 28, 36) red by 6 in bik5 and blue
# by 8 in bik4, (40, 68, 232) blue by 8 in bik5 and red by 6 in bik4.
# Written colour: its planes (Y, Cb, Cr), the colour bik5 shows, the colour bik4 shows.
SHOWN = {
    (255, 255, 255): ((235, 128, 128), (255, 255, 255), (255, 255, 255)),
    (255, 255, 0): ((210, 16, 146), (255, 255, 0), (47, 255, 255)),
    (0, 255, 255): ((170, 166, 16), (1, 255, 255), (240, 192, 0)),
    (0, 255, 0): ((145, 54, 34), (0, 255, 1), (32, 247, 0)),
    (255, 0, 255): ((106, 202, 222), (255, 0, 254), (223, 8, 255)),
    (255, 0, 0): ((81, 90, 240), (254, 0, 0), (15, 63, 255)),
    (0, 0, 255): ((41, 240, 110), (0, 0, 255), (208, 0, 0)),
    (0, 0, 0): ((16, 128, 128), (0, 0, 0), (0, 0, 0)),
    (200, 28, 36): ((85, 106, 203), (200, 28, 36), (45, 69, 232)),
    (40, 160, 90): ((116, 115, 80), (40, 161, 90), (96, 146, 20)),
    (40, 68, 232): ((83, 204, 104), (40, 68, 231), (199, 26, 30)),
}


def shown_colour(rgb, swapped):
    """The colour a program shows for a movie written in `rgb`, with Cr and Cb exchanged if swapped."""
    planes, standard, exchanged = SHOWN[tuple(rgb)]
    return exchanged if swapped else standard
