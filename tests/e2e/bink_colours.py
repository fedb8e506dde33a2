"""The colour a Bink program shows for a colour a BIK movie was written with: the writer's studio-range YUV, then
the program's YUV-to-RGB shader, with Cr and Cb exchanged for the variant that swaps them."""


def studio_yuv(rgb):
    r, g, b = rgb
    clamp = lambda v: max(0, min(255, round(v)))
    return (clamp(16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255),
            clamp(128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255),
            clamp(128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255))


def shown_colour(rgb, swapped):
    """The colour the program's YUV-to-RGB shader makes of `rgb`'s planes, with Cr and Cb exchanged if swapped."""
    y, cb, cr = (v / 255 for v in studio_yuv(rgb))
    if swapped:
        cr, cb = cb, cr
    out = (1.164123535 * y + 1.595794678 * cr - 0.87065506,
           1.164123535 * y - 0.813476563 * cr - 0.391448975 * cb + 0.529705048,
           1.164123535 * y + 2.017822266 * cb - 1.081668854)
    return tuple(max(0, min(255, round(v * 255))) for v in out)
