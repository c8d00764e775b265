#!/usr/bin/env python3
"""Writes the keyboard layout files shipped in data/install/keyboards/ and the
layout list data/install/KVKeyb.ini.

The layouts are described below as rows of keys (scan code, finger, captions);
this script works out the geometry and writes the ".kbd" lines, so that the
files stay consistent with each other. Run it from anywhere:

    python3 tools/gen_keyboards.py

The files are UTF-8 with an "$encode=utf8" header and CR LF line ends.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
INSTALL = os.path.join(HERE, "..", "data", "install")
KEYBOARDS = os.path.join(INSTALL, "keyboards")

# Geometry of the on-screen keyboard (pixels). Key tops sit in the row bands
# the row patterns use: row 1 at Y 2, row 2 at 36, row 3 at 70, row 4 at 104.
ROW_Y = [2, 36, 70, 104, 138]
KEY = 32          # width and height of an ordinary key
GAP = 2           # space between two keys of a row
LEFT = 2          # X of the first key of a row (X 0 would mean "as before")
TALL = 2 * KEY + GAP

# Caption indices: 0 plain, 1 Shift, 4 AltGr.
SHIFT, ALTGR = 1, 4


def field(caption):
    """One caption as a field of a key line."""
    if caption is None or caption == "":
        return "EMPTY"
    if caption == " ":
        return "#32"
    if caption == "%":
        return "% "
    return caption.replace(";", "%;")


class Writer:
    def __init__(self):
        self.lines = []

    def add(self, *fields):
        self.lines.append(";".join(str(f) for f in fields))

    def comment(self, text):
        self.lines.append("' " + text)

    def text(self):
        return "\r\n".join(self.lines) + "\r\n"


class Row:
    """Places keys left to right: the first one absolutely, the others two
    pixels after the previous key ("+2") on the same Y ("0")."""

    def __init__(self, writer, row):
        self.w = writer
        self.y = ROW_Y[row]
        self.first = True

    def pos(self):
        if self.first:
            self.first = False
            return LEFT, self.y
        return "+%d" % GAP, 0

    def vkey(self, scan, finger, plain, shifted="", altgr="", flags="-", width=KEY, height=KEY):
        x, y = self.pos()
        fields = ["vkey", finger, x, y, width, height, flags, field(plain), field(shifted), scan]
        if altgr:
            fields += [field(""), field(altgr)]   # caption 3 is empty, caption 4 is AltGr
        self.w.add(*fields)

    def key(self, finger, captions, width=KEY, height=KEY, flags="-", keyword="key"):
        x, y = self.pos()
        self.w.add(keyword, finger, x, y, width, height, flags, *[field(c) for c in captions])

    def special(self, keyword, finger, width, height=KEY, flags="d"):
        x, y = self.pos()
        self.w.add(keyword, finger, x, y, width, height, flags)

    def control(self, finger, index, caption, width, keyword="controlkey", flags="d"):
        x, y = self.pos()
        self.w.add(keyword, finger, x, y, width, KEY, flags, index, field(caption))

    def commadot(self, finger, caption, width=KEY, flags="-"):
        x, y = self.pos()
        self.w.add("commadotkey", finger, x, y, width, KEY, flags, field(caption))


# Finger of each main-block key by scan code (standard touch-typing fingering).
FINGER = {
    41: 1, 2: 1, 3: 2, 4: 3, 5: 4, 6: 4, 7: 5, 8: 5, 9: 6, 10: 7, 11: 8, 12: 8, 13: 8,
    16: 1, 17: 2, 18: 3, 19: 4, 20: 4, 21: 5, 22: 5, 23: 6, 24: 7, 25: 8, 26: 8, 27: 8,
    30: 1, 31: 2, 32: 3, 33: 4, 34: 4, 35: 5, 36: 5, 37: 6, 38: 7, 39: 8, 40: 8, 43: 8,
    86: 1, 44: 1, 45: 2, 46: 3, 47: 4, 48: 4, 49: 5, 50: 5, 51: 6, 52: 7, 53: 8,
}
HOME_BUMPS = (33, 36)   # F and J

ROW1 = [41] + list(range(2, 14))
ROW2 = list(range(16, 28))
ROW3_ANSI = list(range(30, 41))
ROW3_ISO = list(range(30, 41)) + [43]
ROW4_ANSI = list(range(44, 54))
ROW4_ISO = [86] + list(range(44, 54))


def header(w, title, code, family, home, altgr):
    w.add("$version=6")
    w.add("$encode=utf8")
    w.add("$description=" + title)
    w.add("$author=Korvala")
    w.comment(title + ": our own layout for the on-screen keyboard and the drills.")
    w.comment("Key lines: keyword;finger;X;Y;width;height;flags;captions...")
    w.comment("vkey lines: ...;plain;Shift;scan code;caption 3;AltGr")
    if code:
        w.add("layoutcode", code)
    w.add("materialbased", family)
    w.add("homerow", field(home))
    w.add("defaultsize", KEY, KEY)
    w.add("fontsize", 18, 14, 14)


def main_block(w, keys, iso, altgr):
    """keys: scan code -> (plain, shifted, altgr) captions."""

    def vkeys(row, codes, width=KEY):
        for scan in codes:
            plain, shifted, alt = (list(keys[scan]) + ["", ""])[:3]
            row.vkey(scan, FINGER[scan], plain, shifted, alt, "n" if scan in HOME_BUMPS else "-", width=width)

    w.comment("Row 1")
    r = Row(w, 0)
    vkeys(r, ROW1)
    r.special("backspacekey", 8, 510 - (LEFT + 13 * (KEY + GAP)))

    w.comment("Row 2")
    r = Row(w, 1)
    r.special("tabkey", 1, 49)
    vkeys(r, ROW2)
    if iso:
        r.special("enterkey", 8, 49, TALL)
    else:
        vkeys(r, [43], width=49)

    w.comment("Row 3")
    r = Row(w, 2)
    if iso:
        r.key(1, ["Caps"], width=49, flags="d", keyword="capslockkey")
        vkeys(r, ROW3_ISO)
    else:
        r.key(1, ["Caps"], width=57, flags="d", keyword="capslockkey")
        vkeys(r, ROW3_ANSI)
        r.special("enterkey", 8, 75)

    w.comment("Row 4")
    r = Row(w, 3)
    r.control(1, 1, "Shift", 40 if iso else 74, keyword="shiftcontrolkey")
    vkeys(r, ROW4_ISO if iso else ROW4_ANSI)
    r.control(8, 1, "Shift", 92, keyword="shiftcontrolkey")

    w.comment("Row 5")
    r = Row(w, 4)
    r.control(1, 0, "Ctrl", 49)
    r.control(0, 0, "Win", 40)
    r.control(9, 0, "Alt", 40)
    r.special("spacekey", 9, 210, flags="-")
    if altgr:
        r.control(10, 4, "AltGr", 40)
    else:
        r.control(10, 0, "Alt", 40)
    r.control(0, 0, "Win", 38)
    r.control(0, 0, "Menu", 38)
    r.control(8, 0, "Ctrl", 39)


def letters(row_codes, text, upper=True):
    return {scan: (c, c.upper() if upper else "") for scan, c in zip(row_codes, text)}


def us():
    k = {}
    k.update(zip(ROW1, [("`", "~"), ("1", "!"), ("2", "@"), ("3", "#"), ("4", "$"), ("5", "%"), ("6", "^"),
                        ("7", "&"), ("8", "*"), ("9", "("), ("0", ")"), ("-", "_"), ("=", "+")]))
    k.update(letters(ROW2, "qwertyuiop"))
    k.update({26: ("[", "{"), 27: ("]", "}"), 43: ("\\", "|")})
    k.update(letters(ROW3_ANSI, "asdfghjkl"))
    k.update({39: (";", ":"), 40: ("'", '"')})
    k.update(letters(ROW4_ANSI, "zxcvbnm"))
    k.update({51: (",", "<"), 52: (".", ">"), 53: ("/", "?")})
    w = Writer()
    header(w, "US English (QWERTY)", "00000409", "qwerty", "asdfjkl;", False)
    main_block(w, k, iso=False, altgr=False)
    return w


def german():
    k = {}
    k.update(zip(ROW1, [("^", "°"), ("1", "!"), ("2", '"', "²"), ("3", "§", "³"), ("4", "$"), ("5", "%"),
                        ("6", "&"), ("7", "/", "{"), ("8", "(", "["), ("9", ")", "]"), ("0", "=", "}"),
                        ("ß", "?", "\\"), ("´", "`")]))
    k.update(letters(ROW2, "qwertzuiopü"))
    k[16] = ("q", "Q", "@")
    k[18] = ("e", "E", "€")
    k[27] = ("+", "*", "~")
    k.update(letters(ROW3_ISO, "asdfghjklöä"))
    k[43] = ("#", "'")
    k.update(letters(ROW4_ISO, "<yxcvbnm"))
    k[86] = ("<", ">", "|")
    k[50] = ("m", "M", "µ")
    k.update({51: (",", ";"), 52: (".", ":"), 53: ("-", "_")})
    w = Writer()
    header(w, "German (QWERTZ)", "00000407", "qwertz", "asdfjklö", True)
    w.comment("Dead keys: ^ (row 1, left), ´ and ` (row 1, right); AltGr gives @ € µ ² ³ { [ ] } \\ ~ |")
    main_block(w, k, iso=True, altgr=True)
    return w


def french():
    k = {}
    k.update(zip(ROW1, [("²", ""), ("&", "1"), ("é", "2", "~"), ('"', "3", "#"), ("'", "4", "{"), ("(", "5", "["),
                        ("-", "6", "|"), ("è", "7", "`"), ("_", "8", "\\"), ("ç", "9", "^"), ("à", "0", "@"),
                        (")", "°", "]"), ("=", "+", "}")]))
    k.update(letters(ROW2, "azertyuiop"))
    k[18] = ("e", "E", "€")
    k.update({26: ("^", "¨"), 27: ("$", "£", "¤")})
    k.update(letters(ROW3_ISO, "qsdfghjklm"))
    k.update({40: ("ù", "%"), 43: ("*", "µ")})
    k.update(letters(ROW4_ISO, "<wxcvbn"))
    k[86] = ("<", ">")
    k.update({50: (",", "?"), 51: (";", "."), 52: (":", "/"), 53: ("!", "§")})
    w = Writer()
    header(w, "French (AZERTY)", "0000040C", "azerty", "qsdfjklm", True)
    w.comment("Dead keys: ^ and ¨ (right of P); AltGr ~ and ` on the top row")
    main_block(w, k, iso=True, altgr=True)
    return w


def finnish_swedish():
    k = {}
    k.update(zip(ROW1, [("§", "½"), ("1", "!"), ("2", '"', "@"), ("3", "#", "£"), ("4", "¤", "$"), ("5", "%", "€"),
                        ("6", "&"), ("7", "/", "{"), ("8", "(", "["), ("9", ")", "]"), ("0", "=", "}"),
                        ("+", "?", "\\"), ("´", "`")]))
    k.update(letters(ROW2, "qwertyuiopå"))
    k[27] = ("¨", "^", "~")
    k.update(letters(ROW3_ISO, "asdfghjklöä"))
    k[43] = ("'", "*")
    k.update(letters(ROW4_ISO, "<zxcvbnm"))
    k[86] = ("<", ">", "|")
    k[50] = ("m", "M", "µ")
    k.update({51: (",", ";"), 52: (".", ":"), 53: ("-", "_")})
    w = Writer()
    header(w, "Finnish and Swedish", "0000040B", "qwerty", "asdfjklö", True)
    w.comment("Dead keys: ´ and ` (row 1, right); ¨ ^ ~ (right of Å)")
    main_block(w, k, iso=True, altgr=True)
    return w


def numpad():
    w = Writer()
    w.add("$version=6")
    w.add("$encode=utf8")
    w.add("$description=Numeric keypad")
    w.add("$author=Korvala")
    w.comment("Numeric keypad: our own layout. The decimal key types what the system's layout gives")
    w.comment("(\",\" or \".\"); commadot makes both decimal characters map to it.")
    w.add("materialbased", "numpad")
    w.add("defaultsize", KEY, KEY)
    w.add("fontsize", 18, 14, 14)
    w.add("commadot", 1)
    r = Row(w, 0)
    r.control(5, 0, "Num", KEY)
    r.key(6, ["/"])   # an extended key: its scan code is not a plain set-1 code
    r.vkey(55, 7, "*")
    r.vkey(74, 8, "-")
    r = Row(w, 1)
    r.vkey(71, 5, "7")
    r.vkey(72, 6, "8")
    r.vkey(73, 7, "9")
    r.vkey(78, 8, "+", height=TALL)
    r = Row(w, 2)
    r.vkey(75, 5, "4")
    r.vkey(76, 6, "5", flags="n")
    r.vkey(77, 7, "6")
    r = Row(w, 3)
    r.vkey(79, 5, "1")
    r.vkey(80, 6, "2")
    r.vkey(81, 7, "3")
    r.special("enterkey", 8, KEY, TALL)
    r = Row(w, 4)
    r.vkey(82, 10, "0", width=TALL)
    r.commadot(7, ".")
    return w


LAYOUTS = [
    # file, builder, and the list entries: display name and Windows layout ID
    # (the list keeps characters 7-8 of the ID as the language code and 4-6 as
    # the sub-code); an entry without an ID is never chosen automatically.
    ("qwerty.kbd", us, [("US English (QWERTY)", "00000409")]),
    ("german.kbd", german, [("German (QWERTZ)", "00000407")]),
    ("french.kbd", french, [("French (AZERTY)", "0000040C")]),
    ("finnish_swedish.kbd", finnish_swedish, [("Finnish", "0000040B"), ("Swedish", "0000041D")]),
    ("numpad.kbd", numpad, [("Numeric keypad", None)]),
]


def ini_lines():
    lines = ["[Korvala keyboard layouts]"]
    for file, _, entries in LAYOUTS:
        for name, layout_id in entries:
            if layout_id:
                lines.append("%s=%s;%s;%s" % (name, file, layout_id[6:8], layout_id[3:6]))
            else:
                lines.append("%s=%s" % (name, file))
    return lines


def main():
    os.makedirs(KEYBOARDS, exist_ok=True)
    for file, build, _ in LAYOUTS:
        with open(os.path.join(KEYBOARDS, file), "wb") as f:
            f.write(build().text().encode("utf-8"))
    with open(os.path.join(INSTALL, "KVKeyb.ini"), "wb") as f:
        f.write(("\r\n".join(ini_lines()) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
