"""Course model and byte-exact writer for the sample installation.

The course files are written the way the course editor saves them: header,
course keys in their fixed order, lesson blocks with " new keys" lines just
before the first exercise that follows them, exercise blocks and drill lines.
Durations are written as the editor would compute them from the weights given
here, so that loading and saving a sample course changes only the date line.

Everything is encoded in the system ANSI code page (Windows-1252) with CR LF
line ends and no byte-order mark.
"""

from dataclasses import dataclass, field
from fractions import Fraction
import math

CODE_PAGE = "cp1252"
COPYRIGHT = "Copyright (c) Korvala. All rights reserved."
# The editor writes the save time here; loading and saving rewrites this line.
CREATED_LINE = "'Created by Coursewright v2.0 @ 04/27/2026 12:00:00"

# Drill kinds whose material the editor's verification skips (no keys to check).
UNCHECKED_KINDS = {"KEYINTRO", "HTMLMESSAGE", "MESSAGE", "BUBBLES", "BUILDER", "FINALTEST", "ABC"}
GAME_WORD_FILE_KINDS = {"WORDTRIS", "CLOUDS"}
# The word separators of the verification's word splitter.
WORD_SEPARATORS = set("\t \n\u00ff\u0000/*?=\\-+&")
ATTRIBUTION = '"\u00a4|w"'
# Lesson time the editor gives a lesson when the user has no own setting.
DEFAULT_LESSON_TIME = 35


def escape_fields(text):
    """'%' before every ';' and '=' (fields from position 3 on, titles)."""
    return text.replace(";", "%;").replace("=", "%=")


def escape_after_key(line):
    """'%' before every ';' and every '=' but the first."""
    key, sep, value = line.partition("=")
    return key.replace(";", "%;") + sep + escape_fields(value)


def comma_text(items):
    out = []
    for item in items:
        s = str(item)
        if any(c in s for c in ' ,"') or s == "":
            s = '"' + s.replace('"', '""') + '"'
        out.append(s)
    return ",".join(out)


@dataclass
class Drill:
    kind: str
    minutes: int
    params: list = field(default_factory=list)   # positions 3 and up, as stored
    text: str = None          # material written to the drill's own text file
    layout: str = "EVENT"
    file_name: str = None     # set by the course when the text file is named

    def line(self):
        fields = [escape_fields(str(p)) for p in self.params]
        for f in fields:
            if f == "":
                raise ValueError(f"empty field in {self.kind} drill: it would vanish on reading")
        return "    " + ";".join([f"{self.layout}={self.kind}", str(self.minutes)] + fields)

    def active(self, material_base, language_id):
        key = self.layout.lower()
        return key in ("event", "event_" + material_base, "event_" + language_id)


@dataclass
class Exercise:
    title: str
    drills: list
    weight: int = 0           # dynamic courses: minutes within the lesson
    notes: str = ""
    new_keys: list = field(default_factory=list)  # (key, value) lines before this exercise


@dataclass
class Lesson:
    title: str
    exercises: list
    minutes: int = 0          # dynamic courses: the lesson's minutes
    picture: str = ""
    hide_exercises: bool = False
    new_keys_after: list = field(default_factory=list)


@dataclass
class Course:
    file_name: str
    name: str
    description: str
    lessons: list
    keyboard: str
    language: str = None      # None: no $language header at all
    static: bool = False
    duration_choices: list = None
    static_default: int = 0
    accuracy_goals: list = None
    event_margin: int = 0
    dynamic_margin: int = 0
    default_time: int = 35
    newkeysloops: int = 0
    wordloop: int = 0
    wordmaxloop: int = 0
    short_name: str = ""
    wizard: str = ""
    material_base: str = "qwerty"
    language_id: str = "09"
    semicolon_char: str = ";"

    @property
    def course_id(self):
        return self.file_name[:-4].upper()

    # ---- durations as the editor computes them ---------------------------------

    def drill_minutes(self, exercise, drill, exercise_minutes):
        """Minutes the editor writes for a drill (position 2)."""
        active = drill.active(self.material_base, self.language_id)
        if not active:
            return drill.minutes
        if self.static:
            return drill.minutes
        total = sum(d.minutes for d in exercise.drills if d.active(self.material_base, self.language_id)) or 1
        exact = Fraction(exercise_minutes * drill.minutes, total) * 60
        seconds = math.floor(exact)
        if exact.denominator != 1 and exact - seconds > Fraction(999, 1000):
            raise ValueError("drill share too close to a whole second")
        if exact.denominator == 1 and Fraction(drill.minutes, total).denominator & (Fraction(drill.minutes, total).denominator - 1):
            # An exact whole number reached through a non-dyadic share may come
            # out one second short in floating point: keep the samples clear of it.
            raise ValueError(f"{exercise.title}: drill weights {drill.minutes}/{total} are not exact in binary")
        return seconds // 60

    def exercise_minutes(self, lesson, exercise):
        if self.static:
            return sum(d.minutes for d in exercise.drills
                       if d.minutes > 0 and d.active(self.material_base, self.language_id))
        total = sum(e.weight for e in lesson.exercises) or 1
        only_pages = all(d.kind == "HTMLMESSAGE" for d in exercise.drills)
        base = self.default_time if (only_pages and lesson.minutes != 0) else lesson.minutes
        value = Fraction(exercise.weight * base, total)
        if value.denominator == 2:
            raise ValueError("exercise minutes on a half: rounding would depend on the float")
        return round(value)

    def lesson_percent(self, lesson):
        if self.static:
            minutes = sum(self.exercise_minutes(lesson, e) for e in lesson.exercises)
            practise = minutes
        else:
            minutes = lesson.minutes
            practise = DEFAULT_LESSON_TIME
        if practise <= 0:
            return 100
        percent = math.floor((Fraction(minutes, practise) + Fraction(1, 100)) * 100)
        if not self.static and math.floor(Fraction(percent * practise, 100)) != minutes:
            raise ValueError(f"lesson '{lesson.title}': {minutes} minutes do not survive the percent round trip")
        return percent

    def check_dynamic_weights(self):
        if self.static:
            return
        for lesson in self.lessons:
            if sum(e.weight for e in lesson.exercises) != lesson.minutes:
                raise ValueError(f"lesson '{lesson.title}': exercise weights must add up to its minutes")
            for ex in lesson.exercises:
                minutes = self.exercise_minutes(lesson, ex)
                if minutes != ex.weight:
                    raise ValueError(f"exercise '{ex.title}' gets {minutes} minutes, weight says {ex.weight}")
                timed = sum(d.minutes for d in ex.drills if d.active(self.material_base, self.language_id))
                if timed and timed != minutes:
                    raise ValueError(f"exercise '{ex.title}': drill weights {timed} differ from its {minutes} minutes")

    # ---- writing ------------------------------------------------------------------

    def lines(self):
        self.check_dynamic_weights()
        out = [
            "$description=" + self.name,
            "$longdesc=" + self.description,
            "$version=7.0",
        ]
        if self.language is not None:
            out.append("$language=" + self.language.lower())
        out.append(f"$chapters={len(self.lessons)}")
        if self.static and self.duration_choices:
            out.append("$durationlist=" + comma_text(self.duration_choices))
        out += ["$copyright=" + COPYRIGHT, CREATED_LINE, ""]
        out += [
            f"newkeysloops={self.newkeysloops}",
            f"wordloop={self.wordloop}",
            f"wordmaxloop={self.wordmaxloop}",
            "load icr=",
            "goalinfo=",
            "short name=" + self.short_name,
        ]
        if self.static:
            out += ["durationsystem=static", f"defaultduration={self.static_default}"]
            if self.duration_choices:
                out.append("lessondurations=" + comma_text(self.duration_choices))
            if self.accuracy_goals:
                out.append("accuracygoals=" + comma_text(self.accuracy_goals))
            out += [f"eventdurationmargin={self.event_margin}", f"dynamicdurationmargin={self.dynamic_margin}"]
        else:
            out.append(f"default time={self.default_time}")
        out += ["", "contents name=" + self.name, "keyboard=" + self.keyboard,
                "wizardname=" + self.wizard, "simplewizard=1"]
        for lesson in self.lessons:
            out += ["", "begin chapter"]
            out.append(" chapter name=1;" + escape_fields(lesson.title))
            if lesson.hide_exercises:
                out.append(" hideexercises=1")
            if lesson.picture:
                out.append(" picture=" + lesson.picture)
            out.append(f" durationpercent={self.lesson_percent(lesson)}")
            out.append(" extradescr=")
            for ex in lesson.exercises:
                for key, value in ex.new_keys:
                    out.append(" " + escape_after_key(f"{key}={value}"))
                out.append(" begin exercise")
                out.append("   type=" + escape_fields(ex.title))
                if ex.notes:
                    out.append("   notes=" + escape_fields(ex.notes))
                minutes = self.exercise_minutes(lesson, ex)
                out.append(f"   duration={minutes}")
                for d in ex.drills:
                    written = self.drill_minutes(ex, d, minutes)
                    if written != d.minutes:
                        raise ValueError(f"drill {d.kind} in '{ex.title}' would be written with {written} minutes")
                    out.append(d.line())
                out.append(" end exercise")
                out.append("")
            for key, value in lesson.new_keys_after:
                out.append(" " + escape_after_key(f"{key}={value}"))
            out.append("end chapter")
        return out

    def assign_text_files(self):
        """Names every drill text file the way the editor names a new one:
        course id, "0", lesson number, "0", exercise number, drill number, kind."""
        files = {}
        for li, lesson in enumerate(self.lessons, 1):
            for ei, ex in enumerate(lesson.exercises, 1):
                for di, d in enumerate(ex.drills, 1):
                    if d.text is None:
                        continue
                    if d.file_name is None:
                        d.file_name = f"{self.course_id}0{li}0{ei}{di}{d.kind}".lower() + ".txt"
                    if d.file_name in files:
                        raise ValueError("two drills share " + d.file_name)
                    files[d.file_name] = d.text
                    source = d.file_name if d.kind in GAME_WORD_FILE_KINDS else "FILE:" + d.file_name
                    if d.params and d.params[0] == "@":
                        d.params[0] = source
                    else:
                        d.params.insert(0, source)
        return files

    # ---- the editor's material check -------------------------------------------

    def verify_material(self, extra_files):
        """Every word of every checked drill uses only introduced keys (capitals
        and punctuation count as keys of their own). Returns a list of problems."""
        problems = []
        levels = []
        for li, lesson in enumerate(self.lessons, 1):
            for ei, ex in enumerate(lesson.exercises, 1):
                for key, value in ex.new_keys:
                    if key in ("new keys", "new keys_" + self.material_base):
                        levels.append(self.semicolon_char if value == "SEMICOLON" else value)
                allowed = set("".join(levels))
                for di, d in enumerate(ex.drills, 1):
                    if not d.active(self.material_base, self.language_id) or d.kind in UNCHECKED_KINDS:
                        continue
                    source = d.params[0] if d.params else ""
                    if d.kind in GAME_WORD_FILE_KINDS:
                        material = extra_files.get(source)
                        if material is None:
                            problems.append(f"{li}.{ei}.{di}: missing word file {source}")
                            continue
                    elif source.upper().startswith(("KEYBUILDER:", "WORDBUILDER:", "ASK:", "TOUCHING:")):
                        continue
                    elif source.upper().startswith("FILE:"):
                        material = extra_files.get(source[5:])
                        if material is None:
                            problems.append(f"{li}.{ei}.{di}: missing text {source}")
                            continue
                    else:
                        material = source
                    for word in split_words(material):
                        if len(word) < 2 or word.startswith(ATTRIBUTION):
                            continue
                        word = word.replace("$loop$", "", 1).replace("$LOOP$", "", 1)
                        bad = "".join(c for c in word if c not in allowed)
                        if bad:
                            problems.append(f"{self.file_name} drill {li}.{ei}.{di}: word \"{word}\" has non-introduced keys: {bad}")
        return problems


def split_words(text):
    word = ""
    for c in text:
        if c in WORD_SEPARATORS or c == "\r":
            if word:
                yield word
            word = ""
        else:
            word += c
    if word:
        yield word


def text_bytes(lines):
    """Lines joined with CR LF, ended with CR LF, in the system code page."""
    return "".join(line + "\r\n" for line in lines).encode(CODE_PAGE)
