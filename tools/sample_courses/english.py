"""The English touch-typing course for the US QWERTY layout.

Fourteen lessons from the home row to all letters, capitals, punctuation and
numbers. The course uses the static duration system (a drill's minutes are its
length, a lesson lasts as long as its drills) with three accuracy goal levels,
and every drill kind of the editor's "Type of Drill" list appears in it.
"""

from .course_writer import Course, Lesson, Exercise, Drill


def t(text):
    """Drill text: the lines of a triple-quoted block, outer blank lines dropped."""
    return "\n".join(line.rstrip() for line in text.strip("\n").split("\n"))


# ---- word files of the games (one word per line) ------------------------------------

WORDS_ROW_TOP = t("""
the
they
that
there
their
here
three
tree
street
this
just
sure
true
rush
stay
yard
start
first
trust
study
style
tiger
duty
jury
fruit
skirt
dirt
hurt
treat
guitar
rest
half
less
right
tight
light
sight
fight
eighty
""")

WORDS_COMMON = t("""
about
above
after
again
always
answer
before
begin
below
between
bring
build
carry
change
city
close
color
country
early
earth
enough
every
example
family
father
follow
found
friend
group
happy
house
important
island
language
large
letter
little
mother
mountain
never
number
often
paper
people
picture
place
question
quickly
river
school
second
should
simple
small
sometimes
sound
story
study
through
together
under
until
water
while
without
world
write
young
""")

HTML_WELCOME = t("""
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">
<title>Welcome to touch typing</title>
</head>
<body>
<h2>Welcome to touch typing</h2>
<p>This course teaches you to type with all ten fingers without looking at the keys.
It starts on the home row and adds two or three keys at a time, until you can type
every letter, capital letters, punctuation marks and numbers.</p>
<h3>How the course works</h3>
<ul>
<li>Every lesson begins by showing the new keys on the keyboard.</li>
<li>Key drills and word drills let your fingers learn the way to each key.</li>
<li>Sentences and short texts train rhythm and accuracy.</li>
<li>Games and a typing test keep practice lively.</li>
</ul>
<p>Sit upright, keep your wrists relaxed and rest your fingers lightly on
<b>A S D F</b> and <b>J K L ;</b>. Accuracy comes first; speed follows by itself.</p>
</body>
</html>
""")

HTML_FINAL = t("""
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1252">
<title>The final lesson</title>
</head>
<body>
<h2>The final lesson</h2>
<p>You have learned every key of the keyboard. This lesson checks what you can do:
three exams with growing difficulty, each measured for speed and accuracy.</p>
<table border="1" cellpadding="4">
<tr><th>Exam</th><th>What it checks</th></tr>
<tr><td>Easy exam</td><td>Short lines with common words</td></tr>
<tr><td>Lesson exam</td><td>A full text with capitals and punctuation</td></tr>
<tr><td>Final exam</td><td>Minimum speed and accuracy; the whole text must be typed</td></tr>
</table>
<p>Take a deep breath, keep your eyes on the text, and do not hurry.</p>
</body>
</html>
""")


def lesson_1():
    intro = Exercise("Getting started", notes="Posture and the home position", drills=[
        # One line per paragraph: the page wraps the text to its own width.
        Drill("MESSAGE", 0, ["@", "Welcome to touch typing", "hands.bmp", "left"], text=t("""
Touch typing means typing without looking at the keyboard. Each finger has its own keys, and after some practice your fingers find them by themselves.

Place your left fingers on A, S, D and F and your right fingers on J, K, L and the semicolon. Your thumbs rest on the space bar. The keys F and J have small bumps, so you can find the home position without looking.

Press each key with a light, quick tap and return to the home row after every key.
""")),
        # Page file, title, picture and alignment: an HTML page has no picture
        # of its own, and "none" holds the place so that "left" stays the
        # alignment (an empty field would vanish on reading).
        Drill("HTMLMESSAGE", 0, ["english_welcome.htm", "About this course", "none", "left"]),
    ])
    fj = Exercise("The keys F and J", notes="Index fingers on their home keys", new_keys=[("new keys", "fj")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
Your left index finger rests on F and your right index finger rests on J.
Press F, then J. Feel the small bumps on both keys.
""")),
        Drill("KEY2", 2, ["@", "SPACE", "2", "3"], text=t("""
fff jjj fff jjj
fj fj jf jf
ffj jjf fjf jfj
$loop$
jfj fjf jjf ffj
""")),
        Drill("KEY2", 1, ["fff jjj fjf jfj ffj jjf fj jf", "SPACE", "1", "2"]),
        Drill("NEWKEYS", 0, ["@", "SPACE", "2", "2"], layout="EVENT_QWERTY", text=t("""
fjfj
jfjf
ffjj
jjff
""")),
    ])
    dk = Exercise("The keys D and K", notes="Middle fingers", new_keys=[("new keys", "dk")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
The middle fingers rest on D and K, right next to the index fingers.
""")),
        Drill("KEYINTRO", 0, ["@", "%20", "SHOW"], layout="EVENT_09", text=t("""
Both thumbs share the long space bar at the bottom of the keyboard.
Press it with the thumb of the hand that did not type the last letter.
""")),
        Drill("KEY2", 3, ["@", "SPACE", "2", "3"], text=t("""
ddd kkk ddd kkk
dk dk kd kd
fd jk df kj
dfd kjk fdf jkj
dkfj jfkd fjdk kdjf
""")),
    ])
    return Lesson("Home row: F, J, D and K", [intro, fj, dk], picture="homerow.gif")


def lesson_2():
    sl = Exercise("The keys S and L", new_keys=[("new keys", "sl")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
Your ring fingers rest on S and L. Keep the other fingers on their home keys.
""")),
        Drill("KEY2", 3, ["@", "SPACE", "2", "3"], text=t("""
sss lll sss lll
sl sl ls ls
sd lk ds kl
fds jkl sdf lkj
slsl dkdk fjfj
""")),
    ])
    a = Exercise("The keys A and semicolon", new_keys=[("new keys", "a"), ("new keys", "SEMICOLON")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
The little fingers rest on A and on the semicolon. They are the weakest fingers,
so go slowly at first.
""")),
        Drill("KEY2", 3, ["@", "SPACE", "2", "3"], text=t("""
aaa ;;; aaa ;;;
a; a; ;a ;a
asdf jkl; asdf jkl;
fdsa ;lkj fdsa ;lkj
""")),
        Drill("NEWKEYS", 2, ["@", "SPACE", "3", "2"], text=t("""
asdf
jkl;
fdsa
;lkj
adsf
jlk;
""")),
    ])
    words = Exercise("Home row words", drills=[
        Drill("WORD2", 4, ["@", "SPACE"], text=t("""
as ask add all lad sad dad fad
fall falls flask salad salads alas
lass dads adds asks lads flasks
a lad; a salad; a flask; all lads
""")),
        Drill("BUBBLES", 2, ["none"]),
    ])
    return Lesson("Home row: S, L, A and semicolon", [sl, a, words])


def lesson_3():
    ei = Exercise("The keys E and I", new_keys=[("new keys", "ei")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
E is above D and is typed with the left middle finger.
I is above K and is typed with the right middle finger.
Reach up, press the key and come back to the home row.
""")),
        Drill("KEY2", 3, ["@", "SPACE", "2", "3"], text=t("""
ded ded kik kik
eee iii eie iei
ded kik ded kik
idea side lied
""")),
    ])
    gh = Exercise("The keys G and H", new_keys=[("new keys", "gh")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
G is to the right of F and H is to the left of J. Stretch the index fingers
sideways for them.
""")),
        Drill("KEY2", 3, ["@", "SPACE", "2", "3"], text=t("""
fgf fgf jhj jhj
ggg hhh ghg hgh
gh hg fg jh
had has she hide
""")),
    ])
    practice = Exercise("Words and sentences", notes="First sentences without capitals", drills=[
        Drill("WORD2", 3, ["@", "SPACE"], text=t("""
she he has had high hide idea ideas
glad flag flags egg eggs edge hedge
shelf fish dish sage gale hike like
lake fake jail sail fail laid said
slide glide deal heal feel heel keel
""")),
        Drill("SENTENCE2", 4, ["@", "ENTER", "0", "0", "0", "0", "0", "0", "50", "80", "120", "100", "1"], text=t("""
she said she had a fish dish
he likes a jade glass
a sage idea is a safe idea
dad hides a flask aside
""")),
        Drill("KEYBROW", 2, ["@", "true"], text=t("""
ask a lad; all fall; a sad lad
she hides; he asks; a glad lass
""")),
    ])
    return Lesson("Reaching up: E, I, G and H", [ei, gh, practice])


def lesson_4():
    ru = Exercise("The keys R and U", new_keys=[("new keys", "ru")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
R is above F: reach up and slightly left with the left index finger.
U is above J: reach up with the right index finger.
""")),
        Drill("KEY2", 3, ["@", "SPACE", "2", "3"], text=t("""
frf frf juj juj
rrr uuu rur uru
fur rug sure rude
""")),
    ])
    ty = Exercise("The keys T and Y", new_keys=[("new keys", "ty")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
T is next to R and Y is next to U. Both are reached by the index fingers,
stretching up and towards the middle of the keyboard.
""")),
        Drill("KEY2", 2, ["@", "SPACE", "2", "3"], text=t("""
ftf ftf jyj jyj
ttt yyy tyt yty
the they try stay yet
""")),
        Drill("WORD", 2, ["@", "SPACE", "2", "2"], text=t("""
the they that there their three
tree street trust study style
duty jury try stay yard just
""")),
    ])
    practice = Exercise("The top row in words", drills=[
        Drill("WORD2", 3, ["@", "SPACE"], text=t("""
first fruit skirt dirt hurt treat
start tiger guitar rusty dusty
right light tight sight fight eighty
""")),
        Drill("KEYBSENTENCE", 3, ["@", "true"], text=t("""
the first tree is the tallest
they just had a hurried start
her sister studies the guitar at eighty
he shall stay as far as it lets
""")),
        Drill("WORDTRIS", 3, ["english_words_toprow.txt", "false"]),
    ])
    return Lesson("The top row: R, U, T and Y", [ru, ty, practice])


def lesson_5():
    ow = Exercise("The keys O and W", new_keys=[("new keys", "ow")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
O is above L and is typed with the right ring finger.
W is above S and is typed with the left ring finger.
""")),
        Drill("KEY2", 3, ["@", "SPACE", "2", "3"], text=t("""
lol lol sws sws
ooo www owo wow
low how who show
""")),
    ])
    c = Exercise("The keys C and comma", new_keys=[("new keys", "c,")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
C is below D: reach down with the left middle finger.
The comma is below K: reach down with the right middle finger.
""")),
        Drill("KEY2", 2, ["@", "SPACE", "2", "3"], text=t("""
dcd dcd k,k k,k
ccc ,,, cold, cow, clock,
""")),
        Drill("WORD2", 3, ["@", "SPACE"], text=t("""
cold clock close call could would
world work word course school
cook cookie coffee today out our
""")),
    ])
    text = Exercise("Sentences with commas", drills=[
        Drill("SENTENCE2", 4, ["@", "ENTER"], text=t("""
she would go to school, if it were cold
we took hot coffee to the fields, with cookies
the old clock showed two, the world was still
who wrote a short letter to the court, at four
""")),
        Drill("KEYBPARAGRAPH", 3, ["@", "true"], text=t("""
it was a cold day, so we stayed at the house, cooked a hot stew, sat close to
the fire, looked out at the clouds, told stories
the wild wet world outside was grey, dark, cold
""")),
    ])
    return Lesson("O, W, C and comma", [ow, c, text])


def lesson_6():
    nm = Exercise("The keys N and M", new_keys=[("new keys", "nm")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
N and M are on the bottom row, below H and J. Use the right index finger for both.
""")),
        Drill("KEY2", 3, ["@", "SPACE", "2", "3"], text=t("""
jnj jnj jmj jmj
nnn mmm nmn mnm
man men name many morning
""")),
    ])
    vb = Exercise("The keys V and B", new_keys=[("new keys", "vb")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
V and B are on the bottom row, below F and G. Use the left index finger for both.
""")),
        Drill("KEY2", 2, ["@", "SPACE", "2", "3"], text=t("""
fvf fvf fbf fbf
vvv bbb vbv bvb
very visit brown begin
""")),
        Drill("KEYBOARD", 3, ["@", "SPACE"], text=t("""
a brown bird came down to the river bank in the evening
the boat moved very slowly between the big stones
""")),
    ])
    text = Exercise("Words and sentences", drills=[
        Drill("WORD2", 3, ["@", "SPACE"], text=t("""
and in on no not name man men many more move
vine very visit brown begin between been being
number member remember common summer window
""")),
        Drill("SENTENCE", 4, ["@", "true"], text=t("""
the summer was warm, and we swam in the river every morning
my brother remembers the number of his room
we went into town to buy bread, butter and milk
""")),
    ])
    return Lesson("The bottom row: N, M, V and B", [nm, vb, text])


def lesson_7():
    pq = Exercise("The keys P and Q", new_keys=[("new keys", "pq")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
P is above the semicolon, typed with the right little finger.
Q is above A, typed with the left little finger.
""")),
        Drill("KEY2", 2, ["@", "SPACE", "2", "3"], text=t("""
;p; ;p; aqa aqa
ppp qqq pqp qpq
quiet quick paper quite
""")),
    ])
    xz = Exercise("The keys X, Z and period", new_keys=[("new keys", "xz.")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
X is below S and Z is below A. The period is below L.
Reach down with the ring and little fingers.
""")),
        Drill("KEY2", 2, ["@", "SPACE", "2", "3"], text=t("""
sxs sxs aza aza l.l l.l
xxx zzz ... box. zoo. six.
""")),
        Drill("WORD2", 2, ["@", "SPACE"], text=t("""
box six next taxi zero zone lazy size
quiz quite quick quiet equal square
""")),
    ])
    text = Exercise("All letters", notes="The whole alphabet in lower case", drills=[
        Drill("SENTENCE2", 3, ["@", "ENTER"], text=t("""
the quick brown fox jumps over the lazy dog.
pack my box with five dozen liquor jugs.
how vexingly quick daft zebras jump.
""")),
        Drill("PARAGRAPH2", 4, ["@", "0", "0", "0", "0", "0", "0", "0", "60", "90", "140", "110", "2"], text=t("""
a small boat was moving slowly across the quiet lake. the water was clear and
calm, and we could see the fish swimming near the stones. a light breeze came
over the hills, and the sun was warm on our backs. we did not speak much. it was
enough to sit, to listen and to watch the day go by.
""")),
        Drill("CLOUDS", 2, ["english_words_common.txt", "false"]),
    ])
    return Lesson("P, Q, X, Z and period", [pq, xz, text])


def lesson_8():
    shift = Exercise("Capital letters", notes="Shift with the little finger of the other hand", new_keys=[("new keys", "ABCDEFGHIJKLM")], drills=[
        Drill("MESSAGE", 0, ["@", "The shift keys", "shift.bmp", "left"], text=t("""
To type a capital letter, hold down a shift key with one little finger and press
the letter with the other hand.

For letters typed by the right hand use the left shift key, and for letters typed
by the left hand use the right shift key. Release the shift key as soon as the
letter is typed.
""")),
        Drill("KEYINTRO", 0, ["@", "newkeys", "SHOW"], text=t("""
Capital letters A to M. Hold the shift key of the other hand.
""")),
        Drill("KEY2", 3, ["@", "SPACE", "2", "3"], text=t("""
Aa Bb Cc Dd Ee Ff Gg
Hh Ii Jj Kk Ll Mm
Ada Ben Cara Dean Eli Fay Gil
Hal Ida Jem Kim Lee Mia
""")),
    ])
    shift2 = Exercise("More capital letters", new_keys=[("new keys", "NOPQRSTUVWXYZ")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "SHOW"], text=t("""
Capital letters N to Z.
""")),
        Drill("KEY2", 2, ["@", "SPACE", "2", "3"], text=t("""
Nn Oo Pp Qq Rr Ss Tt
Uu Vv Ww Xx Yy Zz
Nora Owen Paul Quinn Rosa Sam Tom
""")),
        Drill("WORD2", 2, ["@", "SPACE"], text=t("""
London Paris Rome Madrid Oslo Vienna
Monday Tuesday Friday Sunday
January March June October December
""")),
    ])
    text = Exercise("Sentences with capitals", drills=[
        Drill("SENTENCE2", 3, ["@", "ENTER"], text=t("""
Anna lives in a small town near the sea.
On Sunday we visited our friends in Oslo.
The train to Vienna leaves at noon.
Mark and Julia play tennis every Friday.
""")),
        Drill("PARAGRAPH", 3, ["@", "true"], text=t("""
Peter works in a bakery in the old part of the town. Every morning he starts
before the sun comes up, and by seven the shop smells of fresh bread. His
customers know him well. Mrs Taylor buys two rolls, Mr Brown takes a loaf of
rye bread, and the children from the school next door come for sweet buns.
""")),
    ])
    return Lesson("Capital letters", [shift, shift2, text], picture="shift.bmp")


def lesson_9():
    marks = Exercise("Quotes, question and exclamation marks", new_keys=[("new keys", "'\"?!")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "SHOW"], text=t("""
The apostrophe and the double quote share the key right of the semicolon.
The question mark is shift and the slash key; the exclamation mark is shift and 1.
""")),
        Drill("KEY2", 2, ["@", "SPACE", "2", "3"], text=t("""
;'; ;'; ;"; ;";
it's don't can't I'm
Why? Who? How? Stop! Go!
""")),
        Drill("SENTENCE2", 3, ["@", "ENTER"], text=t("""
"Are you coming?" she asked.
"Yes, I'm on my way!" he answered.
Don't forget the tickets, it's a long trip.
What a wonderful view!
""")),
    ])
    colon = Exercise("Colon, hyphen, slash and brackets", new_keys=[("new keys", ":-/()")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "SHOW"], text=t("""
The colon is shift and the semicolon. The hyphen is right of the zero key,
the slash is below the semicolon, and the brackets are shift and 9 and 0.
""")),
        Drill("KEY2", 2, ["@", "SPACE", "2", "3"], text=t("""
;:; ;:; -- // ()
Note: well-known and/or (for example)
""")),
        Drill("TEXT2", 4, ["@", "0", "0", "0", "0", "0", "0", "0", "70", "100", "150", "120", "3"], text=t("""
Packing list: a warm jacket, two pairs of socks, a water bottle and a map.
Our guide (a well-known local climber) said: "Leave early, and take your time."
Is the weather good enough? We think so! The forecast says sun and/or light wind.
""")),
        Drill("TEXT", 3, ["@", "true"], layout="EVENT_NONE", text=t("""
This drill is kept for later and is never shown: its layout is set to Never.
""")),
    ])
    return Lesson("Punctuation", [marks, colon])


def lesson_10():
    low = Exercise("The numbers 1 to 5", new_keys=[("new keys", "12345")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
The number keys are on the top row. 1 is typed with the left little finger,
2 with the ring finger, 3 with the middle finger, 4 and 5 with the index finger.
""")),
        Drill("KEY2", 3, ["@", "SPACE", "2", "3"], text=t("""
a1a s2s d3d f4f f5f
11 22 33 44 55
12 23 34 45 51 135 245
""")),
        Drill("WORD2", 2, ["@", "SPACE"], text=t("""
1 2 3 4 5 12 21 34 43 15 51
123 234 345 451 512 1,234 5.25
""")),
    ])
    text = Exercise("Numbers in sentences", drills=[
        Drill("SENTENCE2", 3, ["@", "ENTER"], text=t("""
We need 3 eggs, 2 cups of flour and 1 cup of milk.
The meeting is on May 15 at 4 in the afternoon.
Room 245 is on the 2nd floor.
She ran 5 laps in 21 minutes.
""")),
        Drill("TEXT", 4, ["@", "true"], text=t("""
The school has 345 pupils in 15 classes. Each class has about 23 pupils, and
the largest class has 31. On Friday 12 May, 4 classes went to the museum: 2 by
bus and 2 on foot. The trip took 3 hours, and everybody was back at 5.
""")),
    ])
    return Lesson("Numbers 1 to 5", [low, text])


def lesson_11():
    high = Exercise("The numbers 6 to 0", new_keys=[("new keys", "67890")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
6 and 7 are typed with the index fingers, 8 with the right middle finger,
9 with the right ring finger and 0 with the right little finger.
""")),
        Drill("KEY2", 3, ["@", "SPACE", "2", "3"], text=t("""
j6j j7j k8k l9l ;0;
66 77 88 99 00
67 78 89 90 606 789 1960
""")),
    ])
    symbols = Exercise("Symbols on the number keys", new_keys=[("new keys", "$%&@#*+")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "SHOW"], text=t("""
The symbols above the numbers are typed with shift:
@ is shift 2, # shift 3, $ shift 4, % shift 5, & shift 7, * shift 8 and + shift and equals.
""")),
        Drill("WORD2", 2, ["@", "SPACE"], text=t("""
$5 $10 $99 20% 50% 100%
Smith & Sons #1 #42 4*4 2+2
name@example.com info@example.org
""")),
        Drill("PARAGRAPH2", 4, ["@", "0", "0", "0", "0", "0", "0", "0", "80", "110", "160", "130", "4"], text=t("""
Order #4719 was shipped on 8 June 2026. It contains 6 notebooks at $3.50 each,
2 boxes of pens at $7.99 and 1 desk lamp at $24.00. The total is $62.98, and
members get 10% off. Questions? Write to orders@example.com or call 555-0187.
""")),
        Drill("ABC", 2, ["keys", "abcdefghijklmnopqrstuvwxyz"]),
    ])
    return Lesson("Numbers 6 to 0 and symbols", [high, symbols])


def lesson_12():
    intro = Exercise("Building speed", drills=[
        Drill("MESSAGE", 0, ["@", "Speed comes with rhythm"], text=t("""
You now know every key. From here on, speed grows with steady practice.

Try to type in an even rhythm, like a slow drum beat, instead of rushing easy
words and stopping at hard ones. When you make many errors, slow down a little.
""")),
        Drill("TEXT2", 5, ["@"], text=t("""
Early in the morning the harbour is quiet. The fishing boats come back one by
one, and the gulls follow them, crying loudly. On the quay, a few people are
already waiting: a cook from the hotel, two shop owners and an old man who comes
every day just to look at the catch.

By eight o'clock the market is busy. Baskets of fish are carried to the stalls,
prices are called out, and the smell of the sea is everywhere. Later the sun
rises over the roofs, the boats are tied up, and the harbour becomes quiet again.
""")),
        Drill("TEXT", 4, ["@", "true"], text=t("""
A good habit is easy to keep and hard to start. Many people begin to learn an
instrument, a language or a sport, and give up after a few weeks. The secret is
to practise a little every day instead of a lot once a week. Ten minutes of
typing each morning will make you faster than an hour every Sunday.
""")),
    ])
    test = Exercise("Typing test", notes="The learner chooses a text and a duration", drills=[
        Drill("TEST", 5, ["ASK:*.EXM"]),
    ])
    games = Exercise("Games", drills=[
        Drill("WORDTRIS", 3, ["english_words_common.txt", "false"]),
        Drill("CLOUDS", 3, ["english_words_toprow.txt", "false"]),
    ])
    return Lesson("Building speed", [intro, test, games])


def lesson_13():
    review = Exercise("Review Wizard", notes="Drills made from the learner's difficult keys", drills=[
        Drill("MESSAGE", 0, ["@", "Review your difficult keys"], text=t("""
The Review Wizard looks at the keys you mistype most often and builds drills
for exactly those keys, using words from this course.
""")),
        Drill("BUILDER", 5, ["GUI"]),
    ])
    generated = Exercise("Generated drills", drills=[
        Drill("KEY2", 2, ["KEYBUILDER:HOMEROW", "SPACE", "2", "3"]),
        Drill("WORD2", 2, ["WORDBUILDER:etaoinshr", "SPACE"]),
        Drill("KEY2", 2, ["TOUCHING:asdfjkl;", "SPACE", "2", "3"]),
        Drill("BUBBLES", 2, ["none"]),
    ])
    return Lesson("Review", [review, generated], hide_exercises=True)


def lesson_14():
    intro = Exercise("About the exams", drills=[
        Drill("HTMLMESSAGE", 0, ["english_final.htm", "The final lesson", "none", "left"]),
    ])
    easy = Exercise("Easy exam", drills=[
        Drill("EASYEXAM", 3, ["@", "true"], text=t("""
The sun is warm and the sky is blue.
We walk along the river to the old bridge.
A boy is fishing, and his dog is asleep.
""")),
    ])
    exam = Exercise("Lesson exam", notes="Goals taken from the paragraph drill of lesson 11", drills=[
        Drill("EXAM2", 4, ["@", "true", "0", "0", "0", "0", "0", "0", "11.2", "11.2", "11.2", "11.2", "5"], text=t("""
Dear Ms Walker,

Thank you for your letter of 3 March. I am glad to hear that the new office is
ready, and I would like to visit it next week. Would Tuesday at 10:30 suit you?
If not, Thursday afternoon is also possible.

Please send me the address and tell me whether there is parking nearby.

With best wishes,
David Hall
""")),
    ])
    final = Exercise("Final exam", notes="25 WPM with 90% accuracy; the whole text", drills=[
        Drill("EXAM", 5, ["@", "true", "25", "90", "0", "20", "1"], text=t("""
Touch typing is a skill that lasts a lifetime. Once your fingers know the way to
every key, you can keep your eyes on the screen or on the paper you are copying
from. You make fewer errors, you get tired less quickly, and you can think about
what you write instead of where the letters are.

Like every skill, it needs practice. Keep typing a few minutes every day, use all
ten fingers even when you are in a hurry, and your speed will keep growing.
""")),
    ])
    return Lesson("Final exams", [intro, easy, exam, final])


def course():
    return Course(
        file_name="english.cnt",
        name="Touch Typing in English",
        description="Learn to type with ten fingers on the US keyboard: home row, all letters, capitals, punctuation and numbers.",
        language="eng",
        keyboard="qwerty.kbd",
        static=True,
        duration_choices=[20, 30, 45],
        static_default=2,
        accuracy_goals=[90, 94, 97],
        event_margin=2,
        dynamic_margin=3,
        newkeysloops=3,
        wordloop=2,
        wordmaxloop=4,
        short_name="ENGTT",
        wizard="english",
        lessons=[lesson_1(), lesson_2(), lesson_3(), lesson_4(), lesson_5(), lesson_6(), lesson_7(),
                 lesson_8(), lesson_9(), lesson_10(), lesson_11(), lesson_12(), lesson_13(), lesson_14()],
    )


def extra_files():
    """Files of the course folder that belong to no single drill."""
    return {
        "english_words_toprow.txt": WORDS_ROW_TOP,
        "english_words_common.txt": WORDS_COMMON,
        "english_welcome.htm": HTML_WELCOME,
        "english_final.htm": HTML_FINAL,
    }
