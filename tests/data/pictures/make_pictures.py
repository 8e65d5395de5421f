#!/usr/bin/env python3
"""Writes the PNG and BMP pictures of this folder: every colour type and bit
depth of PNG, interlaced and not, with palettes and transparency, and the BMP
variants of 1 to 32 bits a pixel. Their pixels are a deterministic pattern.
Run it from anywhere; it writes beside itself and overwrites what is there."""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def pattern(x, y, channel, limit):
    """A value 0..limit that changes along both axes and per channel."""
    seed = (x * 7919 + y * 104729 + channel * 1299709) & 0xFFFFFFFF
    seed = (seed * 1664525 + 1013904223) & 0xFFFFFFFF
    return (seed >> 8) % (limit + 1)


# ---- PNG ----------------------------------------------------------------

def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def pack_row(samples, depth):
    if depth == 8:
        return bytes(samples)
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    out = bytearray()
    per_byte = 8 // depth
    for i in range(0, len(samples), per_byte):
        byte = 0
        group = samples[i:i + per_byte]
        for j, s in enumerate(group):
            byte |= s << (8 - depth * (j + 1))
        out.append(byte)
    return bytes(out)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filtered(row, previous, kind, bpp):
    out = bytearray([kind])
    for i, v in enumerate(row):
        left = row[i - bpp] if i >= bpp else 0
        up = previous[i]
        upper_left = previous[i - bpp] if i >= bpp else 0
        predictor = [0, left, up, (left + up) // 2, paeth(left, up, upper_left)][kind]
        out.append((v - predictor) & 0xFF)
    return bytes(out)


ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2)]


def png(width, height, colour, depth, interlaced=False, sample=None, extra=b"", palette=None,
        idat_pieces=1):
    channels = CHANNELS[colour]
    limit = (1 << depth) - 1
    if sample is None:
        def sample(x, y, c):
            return pattern(x, y, c, limit)
    bpp = max(1, channels * depth // 8)
    passes = ADAM7 if interlaced else [(0, 0, 1, 1)]
    raw = bytearray()
    row_number = 0
    for x0, y0, dx, dy in passes:
        xs = list(range(x0, width, dx))
        ys = list(range(y0, height, dy))
        if not xs or not ys:
            continue
        previous = bytes(len(pack_row([0] * (len(xs) * channels), depth)))
        for y in ys:
            samples = [sample(x, y, c) for x in xs for c in range(channels)]
            row = pack_row(samples, depth)
            raw += filtered(row, previous, row_number % 5, bpp)  # every filter in turn
            previous = row
            row_number += 1
    data = zlib.compress(bytes(raw), 9)
    header = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 1 if interlaced else 0)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    if palette is not None:
        out += chunk(b"PLTE", bytes(c for rgb in palette for c in rgb))
    out += extra
    step = -(-len(data) // idat_pieces)
    for i in range(0, len(data), step):
        out += chunk(b"IDAT", data[i:i + step])
    return out + chunk(b"IEND", b"")


def palette_of(count):
    return [(pattern(i, 0, 0, 255), pattern(i, 1, 1, 255), pattern(i, 2, 2, 255))
            for i in range(count)]


def png_pictures():
    pictures = {}
    for colour, depths in ((0, (1, 2, 4, 8, 16)), (2, (8, 16)), (4, (8, 16)), (6, (8, 16))):
        for depth in depths:
            for interlaced in (False, True):
                name = "png_c%d_%02d%s.png" % (colour, depth, "_adam7" if interlaced else "")
                pictures[name] = png(13, 11, colour, depth, interlaced)
    for depth in (1, 2, 4, 8):
        for interlaced in (False, True):
            name = "png_c3_%02d%s.png" % (depth, "_adam7" if interlaced else "")
            pictures[name] = png(13, 11, 3, depth, interlaced, palette=palette_of(1 << depth))
    alphas = bytes(pattern(i, 5, 3, 255) for i in range(100))
    pictures["png_c3_08_trns.png"] = png(13, 11, 3, 8, palette=palette_of(256),
                                         extra=chunk(b"tRNS", alphas))
    # Indices past a 5-colour palette: Qt takes the first colour for them.
    pictures["png_c3_04_short_palette.png"] = png(13, 11, 3, 4, palette=palette_of(5))
    pictures["png_c3_01_one_colour.png"] = png(13, 11, 3, 1, palette=palette_of(1))
    # A transparent colour: the pixels that have it.
    pictures["png_c2_08_trns.png"] = png(
        13, 11, 2, 8, sample=lambda x, y, c: 200 if (x + y) % 3 == 0 else pattern(x, y, c, 255),
        extra=chunk(b"tRNS", struct.pack(">HHH", 200, 200, 200)))
    pictures["png_c2_16_trns.png"] = png(
        13, 11, 2, 16, sample=lambda x, y, c: 5000 if (x + y) % 3 == 0 else pattern(x, y, c, 65535),
        extra=chunk(b"tRNS", struct.pack(">HHH", 5000, 5000, 5000)))
    for depth, value in ((1, 1), (4, 9), (8, 200), (16, 40000)):
        limit = (1 << depth) - 1
        pictures["png_c0_%02d_trns.png" % depth] = png(
            13, 11, 0, depth,
            sample=lambda x, y, c, v=value, m=limit: v if (x * y) % 4 == 1 else pattern(x, y, c, m),
            extra=chunk(b"tRNS", struct.pack(">H", value)))
    # Chunks the decoder reads past: gamma, text, the image data in pieces.
    pictures["png_c2_08_gamma_text_pieces.png"] = png(
        13, 11, 2, 8, extra=chunk(b"gAMA", struct.pack(">I", 100000)) +
        chunk(b"tEXt", b"Comment\x00font sheet"), idat_pieces=4)
    pictures["png_c6_08_1x1_adam7.png"] = png(1, 1, 6, 8, True)
    pictures["png_c0_08_3x2_adam7.png"] = png(3, 2, 0, 8, True)
    # A font sheet: 16-bit grey with every level around the threshold.
    pictures["png_c0_16_sheet_256x128.png"] = png(
        256, 128, 0, 16, sample=lambda x, y, c: 32768 + pattern(x, y, c, 2047) - 1024)
    return pictures


# ---- BMP ----------------------------------------------------------------

def bmp(width, height, bits, pixel, palette=None, header=40, compression=0, masks=None,
        alpha_mask=0, colours_used=0, top_down=False):
    """`pixel(x, y)` gives the stored value: an index or the packed pixel."""
    stride = (width * bits + 31) // 32 * 4
    rows = []
    for y in range(height):
        values = [pixel(x, y) for x in range(width)]
        if bits < 8:
            row = pack_row(values, bits)
        else:
            row = b"".join(v.to_bytes(bits // 8, "little") for v in values)
        rows.append(row + bytes(stride - len(row)))
    data = b"".join(rows if top_down else reversed(rows))
    if header == 12:
        info = struct.pack("<IhhHH", 12, width, height, 1, bits)
        table = b"".join(bytes((b, g, r)) for r, g, b in palette or [])
    else:
        info = struct.pack("<IiiHHIIiiII", header, width, -height if top_down else height, 1,
                           bits, compression, len(data), 3780, 3780, colours_used, 0)
        if header >= 108:
            red, green, blue = masks or (0, 0, 0)
            info += struct.pack("<IIII", red, green, blue, alpha_mask) + b"BGRs"
            info += bytes(header - len(info))
        table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette or [])
        if masks and header == 40:
            table = struct.pack("<III", *masks)
    offset = 14 + len(info) + len(table)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + info + table + data


def bmp_pictures():
    w, h = 13, 11
    pictures = {}

    def index(limit):
        return lambda x, y: pattern(x, y, 0, limit)

    pictures["bmp_01.bmp"] = bmp(w, h, 1, index(1), palette=[(0, 0, 0), (255, 255, 255)])
    pictures["bmp_01_white_first.bmp"] = bmp(w, h, 1, index(1), palette=[(250, 250, 250), (9, 9, 9)])
    pictures["bmp_01_one_colour.bmp"] = bmp(w, h, 1, index(1), palette=[(30, 60, 90)], colours_used=1)
    pictures["bmp_04.bmp"] = bmp(w, h, 4, index(15), palette=palette_of(16))
    pictures["bmp_04_six_colours.bmp"] = bmp(w, h, 4, index(15), palette=palette_of(6), colours_used=6)
    pictures["bmp_08.bmp"] = bmp(w, h, 8, index(255), palette=palette_of(256))
    pictures["bmp_08_top_down.bmp"] = bmp(w, h, 8, index(255), palette=palette_of(256), top_down=True)
    pictures["bmp_08_os2.bmp"] = bmp(w, h, 8, index(255), palette=palette_of(256), header=12)
    pictures["bmp_16_555.bmp"] = bmp(w, h, 16, lambda x, y: pattern(x, y, 1, 0x7FFF))
    pictures["bmp_16_565_bitfields.bmp"] = bmp(w, h, 16, lambda x, y: pattern(x, y, 1, 0xFFFF),
                                               compression=3, masks=(0xF800, 0x07E0, 0x001F))
    pictures["bmp_24.bmp"] = bmp(w, h, 24, lambda x, y: pattern(x, y, 2, 0xFFFFFF))
    pictures["bmp_24_top_down.bmp"] = bmp(w, h, 24, lambda x, y: pattern(x, y, 2, 0xFFFFFF),
                                          top_down=True)
    pictures["bmp_32.bmp"] = bmp(w, h, 32, lambda x, y: pattern(x, y, 3, 0xFFFFFFFF))
    pictures["bmp_32_v4_bitfields_alpha.bmp"] = bmp(
        w, h, 32, lambda x, y: pattern(x, y, 3, 0xFFFFFFFF), header=108, compression=3,
        masks=(0x00FF0000, 0x0000FF00, 0x000000FF), alpha_mask=0xFF000000)
    pictures["bmp_32_v5_alpha.bmp"] = bmp(w, h, 32, lambda x, y: pattern(x, y, 3, 0xFFFFFFFF),
                                          header=124, alpha_mask=0xFF000000)
    pictures["bmp_32_bitfields_10bit.bmp"] = bmp(
        w, h, 32, lambda x, y: pattern(x, y, 3, 0x3FFFFFFF), compression=3,
        masks=(0x3FF00000, 0x000FFC00, 0x000003FF))
    # A font sheet, 1 bit a pixel.
    pictures["bmp_01_sheet_128x64.bmp"] = bmp(128, 64, 1, index(1), palette=[(0, 0, 0), (255, 255, 255)])
    return pictures


def main():
    pictures = png_pictures()
    pictures.update(bmp_pictures())
    for name, content in sorted(pictures.items()):
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(content)


if __name__ == "__main__":
    main()
