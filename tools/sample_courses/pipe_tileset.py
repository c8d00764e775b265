"""The pipe game's tileset, pipe_tileset.bmp in the program folder.

The game cuts 64 x 64 tiles at fixed places (column, row): (5, 3) the
straight pipe, (0, 4) the corner, (1, 4) the T-junction, (5, 4) the end
marker, (0, 0) to (2, 0) three frames of the feed pipe's water. Each pipe is
drawn unturned (the straight one from left to right, the corner from top to
right, the T-junction open to the left, top and right). The water channel is
the set of pixels whose green exceeds red and blue by more than 20: the game
fills exactly those pixels with water, so every other pixel keeps clear of
that rule.
"""
import math
import struct

TILE = 64
COLUMNS, ROWS = 6, 5
WIDTH, HEIGHT = COLUMNS * TILE, ROWS * TILE

BACKGROUND = (0x44, 0x66, 0x88)   # the unused places: the plain tile colour
GROUND = (0x26, 0x28, 0x2C)
WALL = (0x8A, 0x8E, 0x96)
WALL_EDGE = (0x5A, 0x5E, 0x66)
CHANNEL = (0x2E, 0x9A, 0x3C)      # green well above red and blue
CHANNEL_LIGHT = (0x48, 0xB8, 0x52)

HALF = 9      # half the channel's width
WALL_W = 5    # the wall around it


def blank():
    return [[BACKGROUND] * WIDTH for _ in range(HEIGHT)]


def arms_of(kind):
    return {"straight": ("l", "r"), "corner": ("t", "r"), "tee": ("l", "t", "r"), "feed": ("l", "b")}[kind]


def in_arm(x, y, arm, reach):
    """Distance from the arm's centre line, or None outside the arm."""
    c = TILE / 2 - 0.5
    if arm in "lr":
        inside = x <= c if arm == "l" else x >= c
        return abs(y - c) if inside else None
    inside = y <= c if arm == "t" else y >= c
    return abs(x - c) if inside else None


def pipe_tile(kind, phase=None):
    tile = [[GROUND] * TILE for _ in range(TILE)]
    c = TILE / 2 - 0.5
    for y in range(TILE):
        for x in range(TILE):
            d = None
            for arm in arms_of(kind):
                a = in_arm(x, y, arm, TILE)
                if a is not None:
                    d = a if d is None else min(d, a)
            hub = max(abs(x - c), abs(y - c))
            if hub <= HALF + WALL_W and (d is None or hub < d):
                d = hub
            if d is None:
                continue
            if d <= HALF:
                colour = CHANNEL
                if phase is not None and (x + y + phase * 8) % 24 < 6:
                    colour = CHANNEL_LIGHT
                elif phase is None and d <= 2:
                    colour = CHANNEL_LIGHT
                tile[y][x] = colour
            elif d <= HALF + WALL_W:
                tile[y][x] = WALL if d <= HALF + WALL_W - 1.5 else WALL_EDGE
    return tile


def end_tile():
    tile = [[GROUND] * TILE for _ in range(TILE)]
    c = TILE / 2 - 0.5
    for y in range(TILE):
        for x in range(TILE):
            r = math.hypot(x - c, y - c)
            if r <= 22:
                tile[y][x] = (0x30, 0x34, 0x3A) if r <= 18 else WALL
            elif x <= c and abs(y - c) <= HALF + WALL_W:
                tile[y][x] = WALL if abs(y - c) > HALF else CHANNEL
    return tile


def place(image, tile, column, row):
    for y in range(TILE):
        image[row * TILE + y][column * TILE:(column + 1) * TILE] = tile[y]


def bmp_bytes(image):
    row_bytes = WIDTH * 3
    pad = (4 - row_bytes % 4) % 4
    data = bytearray()
    for row in reversed(image):
        for r, g, b in row:
            data += bytes((b, g, r))
        data += b"\0" * pad
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return bytes(header + info + data)


def files():
    image = blank()
    place(image, pipe_tile("straight"), 5, 3)
    place(image, pipe_tile("corner"), 0, 4)
    place(image, pipe_tile("tee"), 1, 4)
    place(image, end_tile(), 5, 4)
    for frame in range(3):
        place(image, pipe_tile("feed", frame), frame, 0)
    return {"pipe_tileset.bmp": bmp_bytes(image)}
