"""Settings files, typing tests and the README of the sample installation."""

from .course_writer import text_bytes
from .english import t

# Installation-wide policy, read by the tutor and the typing monitor (and by the
# course editor when it has no "coursewright.dyn").
POLICY = [
    "wpm_length=5",
    "disable_colorkbd=0",
    "Prevent_Backspace=0",
    "RemoveInternetLinks=0",
    "allow_topten_names=1",
    "DoNotCollectWords=0",
    "nexlanmode=0",
    "aiccmode=0",
]

# The course editor's own policy file; it takes precedence over "policy.dyn".
EDITOR_POLICY = [
    "wpm_length=5",
    "disable_colorkbd=0",
    "Prevent_Backspace=0",
    "RemoveInternetLinks=0",
    "allow_topten_names=1",
    "nexlanmode=0",
    "aiccmode=0",
]

UTF8_BOM = b"\xef\xbb\xbf"

TESTS = {
    "harbour": ([
        "Name=The Harbour",
        "description=A morning at a small fishing harbour",
        "category=Stories",
        "Time=0",
        "mustTypeAll=0",
        "encode=utf8",
        "language=ENG",
    ], t("""
Early in the morning the harbour is quiet. The fishing boats come back one by one,
and the gulls follow them, crying loudly. On the quay a few people are already
waiting: a cook from the hotel, two shop owners and an old man who comes every day
just to look at the catch. By eight o'clock the market is busy, prices are called
out, and the smell of the sea is everywhere.
""")),
    "office": ([
        "Name=Office Letter",
        "description=A short business letter",
        "category=Business",
        "Time=2",
        "mustTypeAll=1",
        "MinAccuracy=90",
        "encode=utf8",
        "language=ENG",
    ], t("""
Dear Mr Hughes,

Thank you for your order of 14 April. The six chairs and the large table will be
delivered on Monday morning between 9:00 and 11:00. Please make sure that somebody
is at home to receive them. If this date does not suit you, call us at 555-0143
and we will find another one.

Kind regards,
Laura Bennett
""")),
}

README = t("""
Korvala sample installation
===========================

This folder is a complete installation folder for the course editor
(Coursewright) and the typing monitor (tallyhawk). Start the programs with this
folder as their program folder.

Where the files come from:
  tools/make-sample-courses.py   the courses and their files (lessons/), the
                                 pictures, policy.dyn, coursewright.dyn,
                                 Database/readme.txt, the typing tests (Texts/)
                                 and this README; do not edit them by hand
  tools/gen_keyboards.py         the keyboard layouts (keyboards/) and
                                 KVKeyb.ini; do not edit them by hand
  kept by hand                   the language texts, KVLangs.ini and
                                 language.eng

Settings
  policy.dyn          installation-wide policy (tutor, monitor)
  coursewright.dyn    the course editor's policy; read instead of policy.dyn
  coursewright.wks    not shipped: the editor creates it at its first start
  KVNPath.ini         not shipped: without it every folder is this folder
  KVKeyb.ini          keyboard layout list (see keyboards/)
  KVLangs.ini, language.eng   language texts
  Database/           the monitor's data folder (user data of the monitor)
  Users               the editor's own user "Coursewright" (Coursewright.usr and
                      its companion files) is created here at the first start

Courses (lessons/)
  english.cnt   Touch Typing in English: US QWERTY, 14 lessons, static duration
                system with accuracy goals; uses every drill kind of the editor
  deutsch.cnt   Zehnfingerschreiben fuer Einsteiger: German QWERTZ, 4 lessons,
                dynamic duration system, texts with umlauts
  keypad.cnt    Numeric Keypad: 3 lessons, no $language header
  *.txt         drill texts, named <course id>0<lesson>0<exercise><drill><kind>.txt,
                and game word lists (english_words_*.txt, deutsch_*woerter.txt)
  *.htm         HTML introduction pages

  The review drills (Review Wizard, KEYBUILDER and WORDBUILDER sources) need the
  course's review data: select the course in the editor and use
  "Update Review Data" once.

Pictures (program folder)
  hands.bmp, shift.bmp, homerow.gif   message page and lesson pictures
  pipe_tileset.bmp                    the pipe game's tiles

Typing tests (Texts/)
  harbour.exi/.exm, office.exi/.exm   offered by the Typing Test drill

All course, settings and drill text files are in Windows-1252 with CR LF line
ends and no byte-order mark; the test texts (.exm) are UTF-8 with a byte-order
mark, as the typing test writes them.
""")


def files():
    out = {
        "policy.dyn": text_bytes(POLICY),
        "coursewright.dyn": text_bytes(EDITOR_POLICY),
        "Database/readme.txt": text_bytes(["Data folder of the typing monitor."]),
        "README.txt": text_bytes(README.split("\n")),
    }
    for name, (settings, text) in TESTS.items():
        out[f"Texts/{name}.exi"] = text_bytes(settings)
        out[f"Texts/{name}.exm"] = UTF8_BOM + "".join(line + "\r\n" for line in text.split("\n")).encode("utf-8")
    return out
