// Drills held compactly: the shared text blocks give back exactly the text
// they were made from, and a course read through the byte path (ASCII drill
// lines kept undecoded, lines trimmed before decoding) gives every drill the
// same values as the same line read as text.
#include "course_model/compact_text.h"
#include "course_model/contents.h"
#include "course_model/drill_material.h"
#include "course_model/event_loader.h"
#include "course_test_env.h"
#include "windows1252_course_test.h"
#include "support/current_learner.h"

#include "platform/codepage.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace course_model;

namespace {

struct TextCase {
    const char* name;
    QString text;
};

class CompactTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(CompactTexts, GiveBackTheirTextExactly)
{
    const QString& original = GetParam().text;
    const CompactText held(original);
    const QString back = held.toString();
    EXPECT_EQ(back, original);
    EXPECT_EQ(back.isNull(), original.isNull());
    EXPECT_EQ(held.isNull(), original.isNull());
    EXPECT_EQ(held.size(), original.size());
    EXPECT_EQ(held.isEmpty(), original.isEmpty());
    EXPECT_TRUE(held == original);
    EXPECT_FALSE(held == QString(original + u'x'));

    // A copy shares the block; giving the copy another text leaves the first alone.
    CompactText copy = held;
    EXPECT_TRUE(copy == held);
    copy = QStringLiteral("other");
    EXPECT_EQ(held.toString(), original);
    EXPECT_EQ(copy.toString(), QStringLiteral("other"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompactTexts,
    ::testing::Values(TextCase{"null", QString()}, TextCase{"empty", QStringLiteral("")},
                      TextCase{"ascii line", QStringLiteral("EVENT=KEY2;5;FILE:a.txt;SPACE")},
                      // ü and é fit Latin-1 (one byte each)
                      TextCase{"latin1", QStringLiteral("\u00fcbung caf\u00e9")},
                      // € and Ł do not: held as UTF-16
                      TextCase{"wide", QStringLiteral("\u20ac \u0141\u00f3d\u017a")},
                      TextCase{"surrogate pair", QStringLiteral("a\U0001F600b")}),
    [](const auto& info) {
        QString name = QString::fromLatin1(info.param.name);
        name.replace(u' ', u'_');
        return name.toStdString();
    });

TEST(CompactText, LastingTextsAndComparisons)
{
    const CompactText word = CompactText::lasting(QStringLiteral("KEY2"));
    {
        const CompactText copy = word;   // no count on a lasting block
        EXPECT_TRUE(copy == QLatin1StringView("KEY2"));
    }
    EXPECT_EQ(word.toString(), QStringLiteral("KEY2"));
    EXPECT_TRUE(word == "KEY2");
    EXPECT_FALSE(word == "KEY");
    EXPECT_TRUE(CompactText::fromLatin1("KEY2") == word);
    EXPECT_EQ(CompactText::fromLatin1(QByteArrayView("\xFC", 1)).toString(), QStringLiteral("\u00fc"));
    EXPECT_EQ(word.compare(QLatin1StringView("key2"), Qt::CaseInsensitive), 0);
    EXPECT_EQ(CompactText(QStringLiteral(" a ")).trimmed(), QStringLiteral("a"));
}

// A course whose drill lines take both ways in: indented, in lower case,
// with escaped separators, a plain "event" key past its 540-character limit,
// a trailing blank and a tab, and lines with code page letters.
QByteArray courseWith(const QList<QByteArray>& drillLines, const QByteArray& lessonTitle)
{
    QByteArray course = "$description=Compact\r\n$version=7.0\r\n$language=en\r\n$chapters=1\r\n\r\n"
                        "default time=20\r\nkeyboard=ALL\r\n\r\nbegin chapter\r\n chapter name=1;"
                        + lessonTitle + "\r\n durationpercent=101\r\n begin exercise\r\n   type=Practice\r\n   duration=20\r\n";
    for (const QByteArray& line : drillLines)
        course += line + "\r\n";
    course += " end exercise\r\nend chapter\r\n";
    return course;
}

const QList<QByteArray> kDrillLines{
    "    EVENT=KEY2;2;FILE:abc.txt;SPACE;3;2",
    "\t event=word2;3;FILE:abc.txt;SPACE  ",
    "    EVENT_QWERTZ=SENTENCE2;2;FILE:Other.TXT;ENTER",
    "    EVENT=TEXT2;1;a%;b%=c;false",
    "    Event=MESSAGE;1;NIL;Heading here;none;left",
    "    EVENT=TEXT2;1;" + QByteArray(600, 'x') + ";false",
    "    EVENT=TEXT2;1;\xFC" "bung f\xFCr alle;false",   // ü in Windows-1252: read as text
    "    EVENT=EXAM2;2;FILE:abc.txt;false;0;0;0;0;0;2;100;150;200;175;1",
};

class CompactCourse : public coursetest::Windows1252CourseTest {
protected:
    std::unique_ptr<TContents> loadBytes(const QByteArray& bytes)
    {
        return load(env.dir.write(QStringLiteral("compact.cnt"), bytes));
    }
};

TEST_F(CompactCourse, DrillsReadFromBytesEqualDrillsReadFromText)
{
    auto course = loadBytes(courseWith(kDrillLines, "Cities"));
    ASSERT_EQ(course->Chapters.size(), 1u);
    const TExercise& exercise = *course->Chapters[0]->Exercises[0];
    ASSERT_EQ(exercise.EventLoaders.size(), size_t(kDrillLines.size()));
    for (qsizetype i = 0; i < kDrillLines.size(); ++i) {
        const TEventLoader& read = *exercise.EventLoaders[size_t(i)];
        const TEventLoader expected(platform::CodePage::byName(QStringLiteral("windows-1252"))->decode(kDrillLines[i]));
        SCOPED_TRACE(kDrillLines[i].left(60).toStdString());
        EXPECT_EQ(read.EventString.toString(), expected.EventString.toString());
        EXPECT_EQ(read.RowList.toList(), expected.RowList.toList());
        EXPECT_EQ(read.EventType.toString(), expected.EventType.toString());
        EXPECT_EQ(read.eventKeyboard.toString(), expected.eventKeyboard.toString());
        EXPECT_EQ(read.DataFileName.toString(), expected.DataFileName.toString());
        EXPECT_EQ(read.DataFileName.isNull(), expected.DataFileName.isNull());
        EXPECT_EQ(read.VDurationRatio, expected.VDurationRatio);
        EXPECT_EQ(read.ResultTestName.toString(), QStringLiteral("Practice"));
        EXPECT_EQ(read.ResultIDFormat.toString(), QStringLiteral("BKM"));
    }
    // Worked out by hand from the lines above.
    EXPECT_EQ(exercise.EventLoaders[1]->EventString.toString(), QStringLiteral("event=word2;3;FILE:abc.txt;SPACE"));
    EXPECT_EQ(exercise.EventLoaders[1]->EventType.toString(), QStringLiteral("WORD2"));
    EXPECT_EQ(exercise.EventLoaders[2]->DataFileName.toString(), QStringLiteral("Other.TXT"));
    EXPECT_EQ(exercise.EventLoaders[3]->field(3), QStringLiteral("a;b=c"));
    EXPECT_EQ(exercise.EventLoaders[4]->eventKeyboard.toString(), QStringLiteral("EVENT"));
    EXPECT_EQ(exercise.EventLoaders[4]->DataFileName.isNull(), true);
    EXPECT_EQ(exercise.EventLoaders[5]->EventString.size(), 5 + 1 + 8 + 600 + 6);
    EXPECT_EQ(exercise.EventLoaders[5]->field(3).size(), 540 - 8);
    EXPECT_EQ(exercise.EventLoaders[6]->field(3), QStringLiteral("\u00fcbung f\u00fcr alle"));
    // The exercise's kind is the last drill's, as written.
    EXPECT_EQ(exercise.PureExerciseType, QStringLiteral("EXAM2"));
}

TEST_F(CompactCourse, LinesAreTrimmedBeforeTheyAreDecoded)
{
    // "Übung \x01\t" at the end of its line: Ü is DC in Windows-1252; the blank, the control and the tab go.
    auto course = loadBytes(courseWith({"    event=text2;1;x;false"}, "\xDC" "bung \x01\t"));
    ASSERT_EQ(course->Chapters.size(), 1u);
    EXPECT_EQ(course->Chapters[0]->Title, QStringLiteral("\u00dcbung"));
    // The last drill line read as bytes gives the exercise's kind as written.
    EXPECT_EQ(course->Chapters[0]->Exercises[0]->PureExerciseType, QStringLiteral("text2"));
}

TEST_F(CompactCourse, Utf8CourseReadsTheSame)
{
    // "Łódź" in UTF-8 in the lesson title and in a drill line.
    const QByteArray title = "\xC5\x81\xC3\xB3\x64\xC5\xBA";
    auto course = loadBytes("$encode=utf-8\r\n" + courseWith({"    EVENT=TEXT2;1;" + title + ";false", "    EVENT=KEY2;1;FILE:abc.txt"}, title));
    ASSERT_EQ(course->Chapters.size(), 1u);
    const QString lodz = QStringLiteral("\u0141\u00f3d\u017a");
    EXPECT_EQ(course->Chapters[0]->Title, lodz);
    EXPECT_EQ(course->Chapters[0]->Exercises[0]->EventLoaders[0]->field(3), lodz);
    EXPECT_EQ(course->Chapters[0]->Exercises[0]->EventLoaders[1]->DataFileName.toString(), QStringLiteral("abc.txt"));
}

TEST_F(CompactCourse, DrillsOfAnExerciseShareTheirFileName)
{
    auto course = loadBytes(courseWith(kDrillLines, "Cities"));
    const auto& drills = course->Chapters[0]->Exercises[0]->EventLoaders;
    // Lines 0, 1 and 7 name abc.txt: one name for all three, and still their own when one changes.
    EXPECT_TRUE(drills[0]->DataFileName == drills[7]->DataFileName);
    drills[1]->DataFileName = QStringLiteral("new.txt");
    EXPECT_EQ(drills[0]->DataFileName.toString(), QStringLiteral("abc.txt"));
    EXPECT_EQ(drills[7]->DataFileName.toString(), QStringLiteral("abc.txt"));
}

TEST_F(CompactCourse, DrillFileCacheReadsAFileOnce)
{
    auto course = loadBytes(courseWith({"    EVENT=TEXT2;1;FILE:abc.txt;false", "    EVENT=WORD2;1;FILE:abc.txt;SPACE"}, "Cities"));
    const QString folder = env.dir.path() + u'/';
    env.dir.write(QStringLiteral("abc.txt"), "fff jjj\r\nfj fj");
    const auto& drills = course->Chapters[0]->Exercises[0]->EventLoaders;
    DrillFileCache files;
    const DrillMaterial first = drillMaterial(*drills[0], folder, MaterialMode::Verify, &files);
    EXPECT_EQ(first.text, QStringLiteral("fff jjj\r\nfj fj"));
    EXPECT_FALSE(first.missing);
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("abc.txt")));
    // The second drill naming the file gets what was read; without the cache it is missing now.
    const DrillMaterial second = drillMaterial(*drills[1], folder, MaterialMode::Verify, &files);
    EXPECT_EQ(second.text, first.text);
    EXPECT_FALSE(second.skipped);
    EXPECT_TRUE(drillMaterial(*drills[1], folder).missing);
}

} // namespace
