"""A short German course for the QWERTZ layout (dynamic duration system).

Its texts hold umlauts and the sharp s; the course file is in Windows-1252 and
has an umlaut in its first header line, so that a reader sniffing the first
bytes takes the system code page and not UTF-8.
"""

from .course_writer import Course, Lesson, Exercise, Drill
from .english import t


def lesson_1():
    home = Exercise("Die Grundstellung", weight=8, new_keys=[("new keys", "asdf"), ("new keys", "jklö")], drills=[
        Drill("MESSAGE", 0, ["@", "Willkommen", "hands.bmp", "left"], text=t("""
Willkommen beim Zehnfingerschreiben!

Legen Sie die Finger der linken Hand auf A, S, D und F und die Finger der rechten
Hand auf J, K, L und Ö. Die Daumen ruhen auf der Leertaste. Auf F und J fühlen Sie
kleine Erhebungen: So finden Sie die Grundstellung, ohne hinzusehen.
""")),
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
Das ist die Grundreihe. Drücken Sie jede markierte Taste einmal.
""")),
        Drill("KEY2", 8, ["@", "SPACE", "2", "3"], text=t("""
fff jjj ddd kkk
sss lll aaa ööö
asdf jklö asdf jklö
fdsa ölkj fdsa ölkj
""")),
    ])
    words = Exercise("Erste Wörter", weight=8, drills=[
        Drill("WORD2", 8, ["@", "SPACE"], text=t("""
da das ja als all dass fall falls
lass fass saal kalk öl als ja da
""")),
    ])
    game = Exercise("Spiel", weight=4, drills=[
        Drill("BUBBLES", 4, ["none"]),
    ])
    return Lesson("Die Grundreihe", [home, words, game], minutes=20)


def lesson_2():
    ei = Exercise("E und I", weight=4, new_keys=[("new keys", "ei")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
E liegt über D, I liegt über K. Beide schreiben Sie mit dem Mittelfinger.
""")),
        Drill("KEY2", 4, ["@", "SPACE", "2", "3"], text=t("""
ded kik ded kik
eee iii eie iei
die sie fiel lief
""")),
    ])
    ru = Exercise("R und U", weight=4, new_keys=[("new keys", "ru")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
R liegt über F, U liegt über J. Beide schreiben Sie mit dem Zeigefinger.
""")),
        Drill("KEY2", 4, ["@", "SPACE", "2", "3"], text=t("""
frf frf juj juj
rrr uuu rur uru
der ruf sauer leer
""")),
    ])
    nt = Exercise("N und T", weight=8, new_keys=[("new keys", "nt")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
T liegt neben R, N liegt unter J. Auch diese Tasten gehören den Zeigefingern.
""")),
        Drill("KEY2", 8, ["@", "SPACE", "2", "3"], text=t("""
ftf ftf jnj jnj
ttt nnn tnt ntn
und ein eine nur tun
""")),
    ])
    words = Exercise("Wörter und Sätze", weight=8, drills=[
        Drill("WORD2", 4, ["@", "SPACE"], text=t("""
die der das ein eine sie ist nur und
rein neu nein nie tief treu leid lied
kind rund fein seit dunkel kunst land
""")),
        Drill("SENTENCE2", 4, ["@", "ENTER"], text=t("""
sie trinkt tee und isst nudeln
der fluss ist tief und kalt
ein kind lernt lesen
""")),
    ])
    game = Exercise("Spiel", weight=1, drills=[
        Drill("WORDTRIS", 1, ["deutsch_grundwoerter.txt", "false"]),
    ])
    return Lesson("Die obere Reihe", [ei, ru, nt, words, game], minutes=25)


def lesson_3():
    gho = Exercise("G, H und O", weight=8, new_keys=[("new keys", "gho")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
G und H liegen in der Mitte der Grundreihe, O liegt über L.
""")),
        Drill("KEY2", 8, ["@", "SPACE", "2", "3"], text=t("""
fgf jhj lol fgf jhj lol
ggg hhh ooo gho ohg
oft gut hof hose ohne
""")),
    ])
    cmw = Exercise("C, M und W", weight=8, new_keys=[("new keys", "cmw")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
C liegt unter D, M unter J und W über S.
""")),
        Drill("KEY2", 8, ["@", "SPACE", "2", "3"], text=t("""
dcd jmj sws dcd jmj sws
ich mich wie wo was
""")),
        Drill("NEWKEYS", 0, ["@", "SPACE", "2", "2"], layout="EVENT_QWERTZ", text=t("""
dcdc
jmjm
swsw
""")),
    ])
    bzp = Exercise("B, Z und P", weight=8, new_keys=[("new keys", "bzp")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
B liegt unter G, P über Ö. Auf der deutschen Tastatur liegt Z über H, dort wo
die englische Tastatur das Y hat.
""")),
        Drill("KEY2", 8, ["@", "SPACE", "2", "3"], text=t("""
fbf jzj öpö fbf jzj öpö
zeit zu bald platz
""")),
    ])
    text = Exercise("Sätze", weight=8, drills=[
        Drill("SENTENCE2", 8, ["@", "ENTER"], text=t("""
wir gehen heute zum markt
im sommer ist es lange hell
der zug kommt um acht
bitte schreib mir bald
""")),
    ])
    game = Exercise("Spiel", weight=3, drills=[
        Drill("CLOUDS", 3, ["deutsch_woerter.txt", "false"]),
    ])
    return Lesson("Neue Buchstaben", [gho, cmw, bzp, text, game], minutes=35)


def lesson_4():
    umlauts = Exercise("Ä, Ü und ß", weight=4, new_keys=[("new keys", "äüß")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
Ä liegt rechts neben Ö, Ü rechts neben P. Das ß liegt rechts neben der Null.
""")),
        Drill("KEY2", 4, ["@", "SPACE", "2", "3"], text=t("""
öäö püp ßßß
für über müde süß groß
später während schön straße
""")),
    ])
    rest = Exercise("V, Y, X und Q", weight=4, new_keys=[("new keys", "vyxq")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
V liegt unter F, Y und X liegen links unten, Q liegt über A.
""")),
        Drill("KEY2", 4, ["@", "SPACE", "2", "3"], text=t("""
fvf aya sxs aqa
von viel typ text quelle
""")),
    ])
    capitals = Exercise("Großbuchstaben und Satzzeichen", weight=6,
                        new_keys=[("new keys", "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ"), ("new keys", ".,")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "SHOW"], text=t("""
Großbuchstaben schreiben Sie mit der Umschalttaste der anderen Hand.
Punkt und Komma liegen rechts unten.
""")),
        Drill("KEY2", 6, ["@", "SPACE", "2", "3"], text=t("""
Anna Berlin Claudia Dresden Emil Frankfurt
Österreich Übung Ärger Zürich Köln
Ja, gern. Nein, danke.
""")),
    ])
    text = Exercise("Ein kurzer Text", weight=8, drills=[
        Drill("PARAGRAPH2", 8, ["@"], text=t("""
Am Samstag fahren wir mit dem Fahrrad an den See. Die Sonne scheint, und
am Ufer blühen die ersten Blumen. Wir machen eine Pause, essen Äpfel und Brot
und schauen den Booten zu. Am Abend sind wir müde, aber sehr zufrieden.
""")),
    ])
    exam = Exercise("Abschlusstest", weight=8, drills=[
        Drill("EXAM2", 8, ["@", "true"], text=t("""
Übung macht den Meister. Wer jeden Tag ein paar Minuten schreibt, wird schnell
sicherer. Schauen Sie nicht auf die Tasten, sondern auf den Text, und schreiben
Sie lieber langsam und fehlerfrei als schnell und ungenau.
""")),
    ])
    return Lesson("Umlaute, Großbuchstaben und Satzzeichen", [umlauts, rest, capitals, text, exam], minutes=30)


WORDS = t("""
das
die
der
und
ist
nicht
haus
hund
katze
baum
tisch
stuhl
buch
wasser
garten
schule
sonne
regen
wolke
morgen
abend
""")


def course():
    return Course(
        file_name="deutsch.cnt",
        name="Zehnfingerschreiben für Einsteiger",
        description="Ein kurzer Kurs für die deutsche Tastatur: Grundreihe, alle Buchstaben, Umlaute und Großbuchstaben.",
        language="ger",
        keyboard="german.kbd",
        default_time=35,
        newkeysloops=3,
        wordloop=2,
        wordmaxloop=4,
        short_name="DEZEHN",
        wizard="deutsch",
        material_base="qwertz",
        language_id="07",
        lessons=[lesson_1(), lesson_2(), lesson_3(), lesson_4()],
    )


# Words of the first two lessons only: a s d f j k l ö e i r u n t.
FIRST_WORDS = t("""
das
die
der
und
ist
nur
ein
eine
sie
rein
nein
tief
treu
leid
lied
kind
rund
fein
land
kunst
dunkel
fluss
insel
erde
nase
""")


def extra_files():
    return {"deutsch_woerter.txt": WORDS, "deutsch_grundwoerter.txt": FIRST_WORDS}
