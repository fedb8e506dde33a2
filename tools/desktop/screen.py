"""The screen's pixels: read straight from the X server where every frame counts (Screen), or grabbed whole as a
picture through ImageMagick (screenshot); and pictures read from files."""
import ctypes
import os
import re
import subprocess

from .checks import fail
from .colours import near

# ImageMagick's own converter, not whatever else may be called convert earlier on PATH.
IMAGEMAGICK_CONVERT = "/usr/bin/convert"


class _XImage(ctypes.Structure):
    """The leading fields of Xlib's XImage, up to the pixel layout."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Screen:
    """Pixels read straight from the X server: a point or a row in well under a millisecond, fast enough to watch
    every frame a program shows, where a screenshot takes a tenth of a second or more."""

    def __init__(self):
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGetImage.restype = ctypes.POINTER(_XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        x11.XDefaultScreen.argtypes = [ctypes.c_void_p]
        x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11 = x11
        self.display = x11.XOpenDisplay(None)
        if not self.display:
            fail("cannot open the X display %r" % os.environ.get("DISPLAY"))
        self.root = x11.XDefaultRootWindow(self.display)
        screen = x11.XDefaultScreen(self.display)
        self.width = x11.XDisplayWidth(self.display, screen)
        self.height = x11.XDisplayHeight(self.display, screen)

    def row(self, y, x=0, width=None):
        """The colours of `width` pixels (all of them) along row `y` from `x`; empty when the server would not give
        them."""
        width = self.width - x if width is None else width
        z_pixmap, all_planes = 2, 0xFFFFFFFF
        image = self.x11.XGetImage(self.display, self.root, x, y, width, 1, all_planes, z_pixmap)
        if not image:
            return []
        # The private desktop's 24-bit screen comes as 32-bit pixels, blue first.
        data = ctypes.string_at(image.contents.data, width * 4) if image.contents.bits_per_pixel == 32 else b""
        self.x11.XDestroyImage(image)
        return [(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)]

    def colour(self, x, y):
        found = self.row(y, x, 1)
        return found[0] if found else None


class Picture:
    """An 8-bit RGB picture, rows top to bottom."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def colour(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.pixels[offset:offset + 3])

    def save(self, path):
        subprocess.run([IMAGEMAGICK_CONVERT, "ppm:-", path], input=self.ppm(), check=True)

    def ppm(self):
        return b"P6\n%d %d\n255\n" % (self.width, self.height) + self.pixels


def picture_from_ppm(data):
    match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    if not match:
        return None
    width, height = int(match.group(1)), int(match.group(2))
    pixels = data[match.end():]
    return Picture(width, height, pixels) if len(pixels) == width * height * 3 else None


def screenshot():
    """The whole screen now, or None when the grab failed."""
    grab = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], capture_output=True)
    return picture_from_ppm(grab.stdout) if grab.returncode == 0 else None


def read_picture(path):
    converted = subprocess.run([IMAGEMAGICK_CONVERT, path, "-depth", "8", "ppm:-"], capture_output=True, check=True)
    return picture_from_ppm(converted.stdout)


def screen_colours(tolerance):
    """The screen's colours at the centre and, when every sampled point across it (edges included) shows the
    same colour within `tolerance`, that colour; else None for the second."""
    shot = screenshot()
    if shot is None:
        return None, None
    return shot.colour(shot.width // 2, shot.height // 2), uniform_colour(shot, tolerance)


def uniform_colour(picture, tolerance):
    width, height = picture.width, picture.height
    points = [(x, y) for x in (2, width // 4, width // 2, 3 * width // 4, width - 3)
              for y in (2, height // 4, height // 2, 3 * height // 4, height - 3)]
    colours = [picture.colour(x, y) for x, y in points]
    first = colours[0]
    if all(near(c, first, tolerance) for c in colours):
        return first
    return None
