// Drill lines: fields by position, the rebuilt line, placeholders for empty
// fields, the 540-character limit, text file names and the kinds table.
#include "course_model/drill_kinds.h"
#include "course_model/drill_placeholders.h"
#include "course_model/event_loader.h"

#include <gtest/gtest.h>

using namespace course_model;

namespace {

// Rebuilt as an exercise of the static system writes it: weight × 60 seconds.
QString rebuilt(TEventLoader& d)
{
    // VDurationRatio holds the minutes read from position 2, and times 60 they become the seconds
    // that UpdateString writes back.
    d.VDuration = d.VDurationRatio * 60;
    return d.UpdateString();
}

} // namespace

TEST(EventLoader, LowerCaseLineReadsAsUpperCaseAndRebuildsUpperCase)
{
    // Key and kind are upper-cased on reading and the leading spaces go. "space" and the file name
    // are kept as typed, in the fields and in the rebuilt line, which EventString then holds.
    TEventLoader d(QStringLiteral("    event=key2;5;FILE:abc.txt;space;3;2"));
    EXPECT_EQ(d.eventKeyboard, "EVENT");
    EXPECT_EQ(d.EventType, "KEY2");
    EXPECT_EQ(d.VDuration, 5);
    EXPECT_EQ(d.DataFileName, "abc.txt");
    EXPECT_EQ(rebuilt(d), "EVENT=KEY2;5;FILE:abc.txt;space;3;2");
    EXPECT_EQ(d.EventString, "EVENT=KEY2;5;FILE:abc.txt;space;3;2");
}

TEST(EventLoader, SeparatorsInParametersAreEscapedAndReadBack)
{
    // field(4) is the unescaped text. Rebuilding escapes ";" and "=" again, and reading the result
    // gives the same field list.
    TEventLoader d(QStringLiteral("EVENT=MESSAGE;1;NIL;Title%; with %= signs;pic.bmp;left"));
    EXPECT_EQ(d.field(4), "Title; with = signs");
    const QString line = rebuilt(d);
    EXPECT_EQ(line, "EVENT=MESSAGE;1;NIL;Title%; with %= signs;pic.bmp;left");
    EXPECT_EQ(TEventLoader(line).RowList, d.RowList);
}

TEST(EventLoader, PercentAtTheEndOfAFieldDoesNotSwallowTheSeparator)
{
    TEventLoader d(QStringLiteral("EVENT=MESSAGE;1;NIL;x;pic.bmp;left"));
    // After rebuild and reread the field is compared trimmed, and the picture in position 5 must
    // not be swallowed into it.
    d.setField(4, QStringLiteral("Save 50%"));
    const TEventLoader back(rebuilt(d));
    EXPECT_EQ(back.field(4).trimmed(), "Save 50%");
    EXPECT_EQ(back.field(5), "pic.bmp");
}

TEST(EventLoader, MessageWithEmptyPictureKeepsAlignmentInItsPosition)
{
    TEventLoader d(QStringLiteral("EVENT=MESSAGE;1;NIL;Heading here;pic.bmp;left"));
    // An emptied picture is written as "none", so the alignment stays at position 6.
    d.setField(5, QString());
    const TEventLoader back(rebuilt(d));
    EXPECT_EQ(back.field(6), "left");
    EXPECT_EQ(back.field(5), "none");
    EXPECT_EQ(back.field(4), "Heading here");
}

TEST(EventLoader, EmptyFieldsGetPlaceholdersSoLaterGoalsKeepTheirPositions)
{
    TEventLoader d(QStringLiteral("EVENT=KEYINTRO;1;NIL;fj;PRESS"));
    // Positions 6 to 9 are empty and 10 to 15 get 100 to 150; the rebuilt line must have 16 fields
    // with those values in place.
    for (int pos = 6; pos <= 15; ++pos)
        d.setField(pos, pos >= 10 ? QString::number(pos * 10) : QString());
    const TEventLoader back(rebuilt(d));
    ASSERT_EQ(back.RowList.size(), 16);
    for (int pos = 10; pos <= 15; ++pos)
        EXPECT_EQ(back.field(pos), QString::number(pos * 10)) << pos;
}

TEST(EventLoader, TrailingEmptyFieldsAreNotWritten)
{
    TEventLoader d(QStringLiteral("EVENT=TEXT2;2;NIL;false"));
    // An empty field past the last written one adds nothing to the line.
    d.setField(8, QString());
    EXPECT_EQ(rebuilt(d), "EVENT=TEXT2;2;NIL;false");
}

TEST(EventLoader, PlaceholdersByKindAndPosition)
{
    struct Case {
        const char* kind;
        int position;
        const char* placeholder;
    };
    // Position 3 is "NIL" for TEXT2 and MESSAGE and "none" for the HTML and game kinds. Position 4
    // depends on the kind, and for MESSAGE and KEYINTRO it is a single space. Every row from
    // position 5 on gives "0", apart from the picture places of MESSAGE and HTMLMESSAGE, which
    // give "none".
    const Case cases[] = {
        {"TEXT2", 3, "NIL"},         {"MESSAGE", 3, "NIL"},       {"HTMLMESSAGE", 3, "none"},
        {"WORDTRIS", 3, "none"},     {"BUBBLES", 3, "none"},      {"NEWKEYS", 4, "SPACE"},
        {"KEY2", 4, "SPACE"},        {"SENTENCE2", 4, "ENTER"},   {"EXAM", 4, "false"},
        {"MESSAGE", 4, " "},         {"KEYINTRO", 4, " "},        {"MESSAGE", 5, "none"},
        {"HTMLMESSAGE", 5, "none"},  {"KEY2", 5, "0"},            {"MESSAGE", 6, "0"},
        {"MESSAGE", 7, "0"},         {"EXAM", 9, "0"},            {"TEXT2", 12, "0"},
        {"TEXT2", 15, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(emptyFieldPlaceholder(QString::fromLatin1(c.kind), c.position), QString::fromLatin1(c.placeholder))
            << c.kind << " " << c.position;
}

TEST(EventLoader, InactiveDrillKeepsItsDurationTextExactly)
{
    // "x7" is not a number, so VDuration reads as 0; with nonactive set, the line comes back
    // exactly as read.
    TEventLoader d(QStringLiteral("EVENT_QWERTZ=WORD2;x7;NIL;SPACE"));
    d.nonactive = true;
    EXPECT_EQ(d.VDuration, 0);
    EXPECT_EQ(d.UpdateString(), "EVENT_QWERTZ=WORD2;x7;NIL;SPACE");
}

// The written minutes are the computed ones, whole minutes cut off: a drill
// of 20 seconds is written with 0 ("as long as its material"), not made up to 1.
TEST(EventLoader, WrittenMinutesAreTheComputedWholeMinutes)
{
    struct Case {
        int seconds;
        const char* written;
    };
    // Seconds divided by 60 and cut: 20 and 59 give 0, and 150 gives 2.
    const Case cases[] = {{20, "EVENT=TEXT2;0;NIL"}, {0, "EVENT=TEXT2;0;NIL"}, {59, "EVENT=TEXT2;0;NIL"},
                          {60, "EVENT=TEXT2;1;NIL"}, {150, "EVENT=TEXT2;2;NIL"}};
    for (const Case& c : cases) {
        TEventLoader d(QStringLiteral("EVENT=TEXT2;1;NIL"));
        d.VDuration = c.seconds;
        EXPECT_EQ(d.UpdateString(), QLatin1String(c.written)) << c.seconds;
    }
}

TEST(EventLoader, PlainEventKeyKeeps540CharactersAfterTheEquals)
{
    const QString body = QStringLiteral("TEXT2;1;") + QString(600, u'a');
    const TEventLoader plain(QStringLiteral("EVENT=") + body);
    // With the plain EVENT key, only 540 characters after "=" are kept: "EVENT;" plus 540.
    EXPECT_EQ(plain.RowList.join(u';').size(), QStringLiteral("EVENT;").size() + 540);
    const TEventLoader exactly(QStringLiteral("EVENT=") + body.left(540));
    // "TEXT2;1;" takes 8 of the 540, which leaves 532 for field 3.
    EXPECT_EQ(exactly.field(3).size(), 540 - 8);
    const TEventLoader longKey(QStringLiteral("EVENT_PRI=") + body);
    // Any other key, such as EVENT_PRI, keeps the whole 600-character field.
    EXPECT_EQ(longKey.field(3).size(), 600);
}

TEST(EventLoader, DataFileNameFromPosition3)
{
    struct Case {
        const char* position3;
        const char* file;
    };
    // "FILE:" in any case is cut off, and the name keeps its own letter case. .txt, .INT and .ex1
    // names pass, bare or after FILE:. A drive colon, .doc, .htm, ".tx", "none", "NIL" and PHYSGEN
    // give an empty name.
    const Case cases[] = {
        {"FILE:lesson1.txt", "lesson1.txt"}, {"file:Intro.INT", "Intro.INT"}, {"exam.ex1", "exam.ex1"},
        {"none", ""},                        {"FILE:c:x.txt", ""},            {"FILE:notes.doc", ""},
        {"PHYSGEN:row:2", ""},               {"NIL", ""},                     {"page.htm", ""},
        {"FILE:Lesson1.TxT", "Lesson1.TxT"}, {"NONE", ""},                    {"a.tx", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drillFileNameOf(QString::fromLatin1(c.position3)), QString::fromLatin1(c.file)) << c.position3;
    // Upper-cased, a dotless i reads as I; a name holding one is still a drill text.
    EXPECT_EQ(drillFileNameOf(u"FILE:übung.ınt"), QStringLiteral("übung.ınt"));
    EXPECT_EQ(drillFileNameOf(u"FILE:übung.doc"), QString());
}

TEST(EventLoader, DrillObjectParamListMatchesLoaderFromPosition2)
{
    const QString line = QStringLiteral("EVENT=MESSAGE;1;NIL;a%;b %= c;pic");
    const QStringList params = eventParamList(line);
    ASSERT_EQ(params.size(), 6);
    // Position 1 keeps the "=" in front of the kind.
    EXPECT_EQ(params[1], "=MESSAGE");
    EXPECT_EQ(params[2], "1");
    // Here only "%;" is unescaped; "%=" is left as it is.
    EXPECT_EQ(params[4], "a;b %= c");
}

TEST(DrillKinds, EditorListInOrder)
{
    const auto kinds = editorDrillKinds();
    // Position in this list is the editor index, and the kinds are checked at five of its 26
    // places.
    ASSERT_EQ(kinds.size(), 26u);
    struct Case {
        int index;
        const char* kind;
        const char* label;
        const char* className;
    };
    const Case cases[] = {
        {0, "MESSAGE", "Introduction Page (Text)", "TMessageEvent"},
        {3, "KEY2", "Key Drill ", "TNewKeysEvent2"},
        {13, "BUILDER", "Review Wizard", "TBuilderEvent"},
        {20, "KEYBOARD", "Keyboard ing, Text (Cross-platform)", "TKeyboardEvent"},
        {25, "EASYEXAM", "Easy Exam Drill (Cross-platform)", "TEasyExamEvent"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(kinds[c.index].kind, c.kind);
        EXPECT_STREQ(kinds[c.index].label, c.label);
        EXPECT_STREQ(kinds[c.index].className, c.className);
        // The index is found from the lower-cased kind, so the lookup ignores case.
        EXPECT_EQ(editorKindIndex(QString::fromLatin1(c.kind).toLower()), c.index);
    }
    // PIPEGAME has no editor index, yet drillClassFor knows its class; EXAMINTERNAL maps to
    // TExamEvent, and FINALTEST and unknown kinds give an empty name.
    EXPECT_EQ(editorKindIndex(QStringLiteral("PIPEGAME")), -1);
    EXPECT_EQ(drillClassFor(QStringLiteral("pipegame")), "TPipeGame");
    EXPECT_EQ(drillClassFor(QStringLiteral("EXAMINTERNAL")), "TExamEvent");
    EXPECT_EQ(drillClassFor(QStringLiteral("FINALTEST")), "");
    EXPECT_EQ(drillClassFor(QStringLiteral("NOSUCH")), "");
    // The display name is the upper-cased word followed by "Game".
    EXPECT_EQ(gameDisplayName(QStringLiteral("abc")), "ABCGame");
    ASSERT_EQ(editorLayoutKeys().size(), 10u);
    EXPECT_STREQ(editorLayoutKeys()[7].key, "EVENT_NONE");
    EXPECT_STREQ(editorLayoutKeys()[7].label, "<Never>");
}

// The kinds all run on this system: no caption may send the author to another one.
TEST(DrillKinds, NoCaptionNamesAnotherSystem)
{
    // Every editor label is checked for "Windows".
    for (const DrillKind& kind : editorDrillKinds())
        EXPECT_FALSE(QString::fromLatin1(kind.label).contains(QStringLiteral("Windows"))) << kind.label;
}

TEST(DrillKinds, ActiveForKeyboard)
{
    const KeyboardContext qwertyPri{QStringLiteral("QWERTY"), QStringLiteral("00000409"), QStringLiteral("pri")};
    const KeyboardContext qwertzAlt{QStringLiteral("qwertz"), QStringLiteral("00000407"), QStringLiteral("alt")};
    const KeyboardContext nothing{};
    struct Case {
        const char* key;
        bool qwertyPri;
        bool qwertzAlt;
        bool nothing;
    };
    // Plain EVENT in any case is active for every context. A suffix must match the context's
    // first, second or third string, ignoring case. "EVENTX" and "EVENT_" never match, and an
    // empty context activates only plain EVENT.
    const Case cases[] = {
        {"EVENT", true, true, true},          {"event", true, true, true},
        {"EVENT_QWERTY", true, false, false}, {"EVENT_QWERTZ", false, true, false},
        {"EVENT_PRI", true, false, false},    {"EVENT_ALT", false, true, false},
        {"EVENT_00000407", false, true, false}, {"EVENT_NONE", false, false, false},
        {"EVENTX", false, false, false},      {"EVENT_", false, false, false},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromLatin1(c.key);
        EXPECT_EQ(isDrillActive(key, qwertyPri), c.qwertyPri) << c.key;
        EXPECT_EQ(isDrillActive(key, qwertzAlt), c.qwertzAlt) << c.key;
        EXPECT_EQ(isDrillActive(key, nothing), c.nothing) << c.key;
    }
    const KeyboardContext named{QStringLiteral("none"), {}, {}};
    // EVENT_NONE is active only when the context's first string is "none".
    EXPECT_TRUE(isDrillActive(QStringLiteral("EVENT_NONE"), named));
    EXPECT_TRUE(isDrillActive(QStringLiteral("Event_Qwertz"), qwertzAlt));
    EXPECT_TRUE(isDrillActive(QStringLiteral("eVeNt"), nothing));
    // Letters outside ASCII compare as lower-cased by Qt, on either side.
    const KeyboardContext german{QStringLiteral("ÄÖ"), {}, {}};
    // Non-ASCII suffixes compare lower-cased, so "äö" matches "ÄÖ", and plain "AO" does not.
    EXPECT_TRUE(isDrillActive(QStringLiteral("EVENT_äö"), german));
    EXPECT_FALSE(isDrillActive(QStringLiteral("EVENT_AO"), german));
    const KeyboardContext kelvin{QStringLiteral("K"), {}, {}};
    EXPECT_TRUE(isDrillActive(QStringLiteral("EVENT_K"), kelvin));
    const KeyboardContext plainK{QStringLiteral("k"), {}, {}};
    EXPECT_TRUE(isDrillActive(QStringLiteral("EVENT_K"), plainK));
}

TEST(EventLoader, LayoutKeyAndKindUpperCasedAsQtWould)
{
    struct Case {
        QString line;
        QString keyboard;
        QString kind;
        int minutes;
    };
    // The kind is upper-cased as Qt does it, so "Straße" becomes "STRASSE". An escaped "=" is kept
    // in the kind, and spaces around the minutes are allowed. Missing minutes give 0, and a line
    // without "=" has no kind.
    const Case cases[] = {
        {QStringLiteral("event_qwertz=key2;2;FILE:a.txt"), QStringLiteral("EVENT_QWERTZ"), QStringLiteral("KEY2"), 2},
        {QStringLiteral("Event=Straße;3"), QStringLiteral("EVENT"), QStringLiteral("STRASSE"), 3},
        {QStringLiteral("EVENT=KEY%=2; 4 ;x"), QStringLiteral("EVENT"), QStringLiteral("KEY=2"), 4},
        {QStringLiteral("EVENT=MESSAGE"), QStringLiteral("EVENT"), QStringLiteral("MESSAGE"), 0},
        {QStringLiteral("EVENT"), QStringLiteral("EVENT"), QString(), 0},
    };
    for (const Case& c : cases) {
        const TEventLoader d(c.line);
        EXPECT_EQ(d.eventKeyboard, c.keyboard) << c.line.toStdString();
        EXPECT_EQ(d.EventType, c.kind) << c.line.toStdString();
        EXPECT_EQ(d.VDurationRatio, c.minutes) << c.line.toStdString();
    }
}
