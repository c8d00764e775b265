"""A numeric keypad course. It has no $language header, so the editor shows it
whatever language filter the author has chosen."""

from .course_writer import Course, Lesson, Exercise, Drill
from .english import t


def lesson_1():
    keys = Exercise("Home keys 4, 5 and 6", weight=8, new_keys=[("new keys", "456")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
Rest the index finger on 4, the middle finger on 5 and the ring finger on 6.
The 5 key has a small bump. The thumb stays on 0 and the little finger on Enter.
""")),
        Drill("KEY2", 8, ["@", "ENTER", "2", "3"], text=t("""
444 555 666
456 654 465
546 564 645
""")),
    ])
    numbers = Exercise("Numbers with 4, 5 and 6", weight=8, drills=[
        Drill("WORD2", 8, ["@", "ENTER"], text=t("""
44 55 66 45 56 64
454 565 646 456
4456 5564 6645
""")),
    ])
    sums = Exercise("Amounts", weight=4, drills=[
        Drill("TEXT2", 4, ["@"], text=t("""
456
564
645
4565
6454
""")),
    ])
    return Lesson("Home keys", [keys, numbers, sums], minutes=20)


def lesson_2():
    upper = Exercise("Keys 7, 8 and 9", weight=4, new_keys=[("new keys", "789")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
7, 8 and 9 are above 4, 5 and 6. Reach up and come back to the home keys.
""")),
        Drill("KEY2", 4, ["@", "ENTER", "2", "3"], text=t("""
747 858 969
789 987 798
""")),
    ])
    lower = Exercise("Keys 1, 2 and 3", weight=4, new_keys=[("new keys", "123")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
1, 2 and 3 are below 4, 5 and 6. Reach down and come back to the home keys.
""")),
        Drill("KEY2", 4, ["@", "ENTER", "2", "3"], text=t("""
414 525 636
123 321 132
""")),
    ])
    numbers = Exercise("All digits 1 to 9", weight=8, drills=[
        Drill("NEWKEYS", 0, ["@", "SPACE", "3", "2"], text=t("""
1474
2585
3696
""")),
        Drill("WORD2", 8, ["@", "ENTER"], text=t("""
147 258 369 159 357
1234 5678 9876 5432
""")),
    ])
    amounts = Exercise("Prices", weight=4, drills=[
        Drill("TEXT2", 4, ["@"], text=t("""
1299
4785
899
12345
""")),
    ])
    return Lesson("Upper and lower row", [upper, lower, numbers, amounts], minutes=20)


def lesson_3():
    zero = Exercise("Zero and decimal point", weight=4, new_keys=[("new keys", "0.")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
The thumb types 0. The decimal key is typed with the ring finger.
""")),
        Drill("KEY2", 4, ["@", "ENTER", "2", "3"], text=t("""
10 20 30 100 200
0.5 1.25 10.75 99.90
""")),
    ])
    operators = Exercise("Operators", weight=8, new_keys=[("new keys", "+-*/")], drills=[
        Drill("KEYINTRO", 0, ["@", "newkeys", "PRESS"], text=t("""
The operator keys are in the right column and on the top row of the keypad.
""")),
        Drill("WORD2", 8, ["@", "ENTER"], text=t("""
12+34 56-7 8*9 100/4
2.5*4 75-25 9+9+9
""")),
    ])
    amounts = Exercise("Columns of amounts", weight=8, drills=[
        Drill("TEXT2", 8, ["@"], text=t("""
125.50
89.95
1045.00
7.25
360.80
""")),
    ])
    return Lesson("Zero, decimal point and operators", [zero, operators, amounts], minutes=20)


def course():
    return Course(
        file_name="keypad.cnt",
        name="Numeric Keypad",
        description="Enter numbers quickly with the numeric keypad.",
        language=None,
        keyboard="numpad.kbd",
        default_time=35,
        short_name="KEYPAD",
        wizard="keypad",
        material_base="numpad",
        language_id="00NONE0000",
        lessons=[lesson_1(), lesson_2(), lesson_3()],
    )


def extra_files():
    return {}
