"""Small pictures of our own for message pages and lessons, drawn from simple
shapes: a 24-bit BMP writer and a GIF writer (LZW with fixed 9-bit codes)."""

import struct

WHITE, GREY, BLUE, ORANGE = 0, 1, 2, 3
PALETTE = [(255, 255, 255), (96, 96, 96), (52, 101, 164), (245, 121, 0)]


class Canvas:
    def __init__(self, width, height, colour=WHITE):
        self.width, self.height = width, height
        self.pixels = [[colour] * width for _ in range(height)]

    def rect(self, x, y, w, h, colour):
        for yy in range(max(0, y), min(self.height, y + h)):
            row = self.pixels[yy]
            for xx in range(max(0, x), min(self.width, x + w)):
                row[xx] = colour

    def frame(self, x, y, w, h, colour):
        self.rect(x, y, w, 1, colour)
        self.rect(x, y + h - 1, w, 1, colour)
        self.rect(x, y, 1, h, colour)
        self.rect(x + w - 1, y, 1, h, colour)

    def key(self, x, y, w, h, fill):
        self.rect(x, y, w, h, fill)
        self.frame(x, y, w, h, GREY)


def bmp_bytes(canvas):
    row_size = (canvas.width * 3 + 3) & ~3
    image_size = row_size * canvas.height
    header = b"BM" + struct.pack("<IHHI", 54 + image_size, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0, image_size, 2835, 2835, 0, 0)
    rows = []
    for row in reversed(canvas.pixels):
        data = b"".join(bytes((PALETTE[c][2], PALETTE[c][1], PALETTE[c][0])) for c in row)
        rows.append(data + b"\0" * (row_size - len(data)))
    return header + info + b"".join(rows)


def gif_bytes(canvas):
    out = bytearray(b"GIF89a")
    # Global colour table of 4 entries (size field 1 = 2^(1+1) colours).
    out += struct.pack("<HHBBB", canvas.width, canvas.height, 0x80 | 0x01, 0, 0)
    for r, g, b in PALETTE:
        out += bytes((r, g, b))
    out += b"\x2c" + struct.pack("<HHHHB", 0, 0, canvas.width, canvas.height, 0)
    # Minimum code size 8: codes are 9 bits wide. Every pixel is sent as a literal
    # and the table is cleared before it could grow to 10-bit codes.
    min_code = 8
    clear, end = 1 << min_code, (1 << min_code) + 1
    codes = [clear]
    run = 0
    for row in canvas.pixels:
        for c in row:
            if run == 254:
                codes.append(clear)
                run = 0
            codes.append(c)
            run += 1
    codes.append(end)
    bits, nbits, data = 0, 0, bytearray()
    for code in codes:
        bits |= code << nbits
        nbits += 9
        while nbits >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        data.append(bits & 0xFF)
    out.append(min_code)
    for i in range(0, len(data), 255):
        block = data[i:i + 255]
        out.append(len(block))
        out += block
    out += b"\x00\x3b"
    return bytes(out)


def hands():
    """Two hands resting on the home row: palms and eight finger tips."""
    c = Canvas(200, 120)
    for palm_x in (20, 112):
        c.rect(palm_x, 60, 68, 50, ORANGE)
        c.frame(palm_x, 60, 68, 50, GREY)
    for i, x in enumerate((20, 38, 56, 74, 112, 130, 148, 166)):
        top = 30 if i in (1, 2, 5, 6) else 36
        c.rect(x, top, 14, 60 - top, ORANGE)
        c.frame(x, top, 14, 60 - top, GREY)
        c.key(x - 2, top - 14, 18, 12, BLUE if i in (3, 4) else WHITE)
    c.rect(70, 112, 60, 6, GREY)   # the space bar under the thumbs
    return c


def keyboard_row(width, keys, marked, key_w=24, gap=4, y=18, colour=BLUE):
    c = Canvas(width, 60)
    x = (width - keys * (key_w + gap) + gap) // 2
    for i in range(keys):
        c.key(x, y, key_w, key_w, colour if i in marked else WHITE)
        x += key_w + gap
    return c


def home_row():
    """The home row, F and J marked."""
    return keyboard_row(320, 10, {3, 6})


def shift_keys():
    """A bottom row with both shift keys marked."""
    c = Canvas(320, 60)
    c.key(8, 18, 50, 24, ORANGE)
    x = 62
    for _ in range(9):
        c.key(x, 18, 24, 24, WHITE)
        x += 28
    c.key(x, 18, 314 - x, 24, ORANGE)
    return c


def files():
    return {
        "hands.bmp": bmp_bytes(hands()),
        "shift.bmp": bmp_bytes(shift_keys()),
        "homerow.gif": gif_bytes(home_row()),
    }
