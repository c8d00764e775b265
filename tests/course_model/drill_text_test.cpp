// Text material of drills, file names from course files, goal references and
// new drill text file names.
#include "course_model/contents.h"
#include "support/current_learner.h"
#include "course_model/course_files.h"
#include "course_model/drill_file_name.h"
#include "course_model/drill_text.h"
#include "course_model/event_loader.h"
#include "course_model/goal_references.h"
#include "course_test_env.h"
#include "platform/random.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace course_model;

namespace {

DrillText textOf(const QString& source, const DrillTextContext& context)
{
    // The source is placed at position 3 of a TEXT2 line, and both the source and the full list
    // are handed to SetEventText.
    QStringList params = eventParamList(QStringLiteral("EVENT=TEXT2;1;") + source);
    return SetEventText(source, params, context);
}

} // namespace

TEST(DrillText, Sources)
{
    coursetest::CourseTestEnv env(false);
    env.dir.write(QStringLiteral("Lesson1.TXT"), "one; two.\r\nthree");
    // The folder, no layout, and two flags that are both off; later tests turn on
    // noSemicolonReplacement and the last flag.
    DrillTextContext context{env.dir.path(), nullptr, false, false};
    struct Case {
        const char* source;
        bool present;
        const char* text;
    };
    // "NIL" in any case gives no text. FILE: names are found whatever their letter case on disk.
    // Other text is percent-decoded: "%C3%A4" and a lone "%E4" both give ä, and a "%" at the end
    // stays. PHYSGEN gives nothing without a layout, and HOMEROW:asdf gives the letters.
    const Case cases[] = {
        {"NIL", false, ""},
        {"nil", false, ""},
        {"FILE:lesson1.txt", true, "one; two.\r\nthree"},
        {"file:LESSON1.txt", true, "one; two.\r\nthree"},
        {"Hello%20world%21", true, "Hello world!"},
        {"%C3%A4 %E4 100%", true, "\u00e4 \u00e4 100%"},
        {"PHYSGEN:row:2", false, ""},   // no layout, no pattern
        {"HOMEROW:asdf", true, "asdf"},
    };
    for (const Case& c : cases) {
        const DrillText t = textOf(QString::fromLatin1(c.source), context);
        EXPECT_EQ(t.present, c.present) << c.source;
        EXPECT_EQ(t.text, QString::fromUtf8(c.text)) << c.source;
    }
    // None of these sources may raise a dialog.
    EXPECT_TRUE(env.dialogs.messages().isEmpty());
}

TEST(DrillText, MissingOrEscapingFileGivesFileNotFoundAndAnError)
{
    coursetest::CourseTestEnv env(false);
    env.dir.write(QStringLiteral("outside.txt"), "secret");
    env.dir.write(QStringLiteral("lessons/in.txt"), "inside");
    // The context folder is the lessons subfolder, so outside.txt sits one level above it.
    const DrillTextContext context{env.dir.file(QStringLiteral("lessons")), nullptr, false, false};
    // A missing name, ".." with either slash, and an absolute path all get the same answer: the
    // text "File not found" and one message.
    for (const char* name : {"FILE:missing.txt", "FILE:../outside.txt", "FILE:..\\outside.txt", "FILE:/etc/passwd"}) {
        // Cleared for each name so that exactly one message can be counted per attempt.
        env.dialogs.clear();
        const DrillText t = textOf(QString::fromLatin1(name), context);
        EXPECT_EQ(t.text, "File not found") << name;
        ASSERT_EQ(env.dialogs.messages().size(), 1) << name;
        EXPECT_TRUE(env.dialogs.messages()[0].contains(QStringLiteral("missing or read error"))) << name;
    }
    // The errors are also written to the error log, under code #-501.
    EXPECT_TRUE(env.errorLogText().contains(QStringLiteral("#-501")));
    // Afterwards an in-folder file is still found, with the name in a different letter case.
    EXPECT_EQ(textOf(QStringLiteral("FILE:IN.TXT"), context).text, "inside");
}

// Symbolic links inside the course folder that lead out of it (or nowhere)
// are refused as "../" names are; links that stay inside are followed.
TEST(DrillText, LinksLeadingOutOfTheCourseFolderAreRefusedLikeDotDot)
{
    coursetest::CourseTestEnv env(false);
    env.dir.write(QStringLiteral("outside.txt"), "secret");
    env.dir.write(QStringLiteral("outside/pic.bmp"), "secret picture");
    env.dir.write(QStringLiteral("lessons/in.txt"), "inside");
    const QString lessons = env.dir.file(QStringLiteral("lessons"));
    // out.txt points outside by absolute path and relative.txt by a relative one. pictures is a
    // linked folder outside, dangling.txt points to a file that does not exist, and alias.txt
    // stays inside.
    ASSERT_TRUE(QFile::link(env.dir.file(QStringLiteral("outside.txt")), lessons + QStringLiteral("/out.txt")));
    ASSERT_TRUE(QFile::link(QStringLiteral("../outside.txt"), lessons + QStringLiteral("/relative.txt")));
    ASSERT_TRUE(QFile::link(env.dir.file(QStringLiteral("outside")), lessons + QStringLiteral("/pictures")));
    ASSERT_TRUE(QFile::link(env.dir.file(QStringLiteral("nowhere.txt")), lessons + QStringLiteral("/dangling.txt")));
    ASSERT_TRUE(QFile::link(lessons + QStringLiteral("/in.txt"), lessons + QStringLiteral("/alias.txt")));
    const DrillTextContext context{lessons, nullptr, false, false};
    for (const char* name : {"FILE:out.txt", "FILE:relative.txt", "FILE:dangling.txt"}) {
        env.dialogs.clear();
        EXPECT_EQ(textOf(QString::fromLatin1(name), context).text, "File not found") << name;
        EXPECT_EQ(env.dialogs.messages().size(), 1) << name;
    }
    // The path helpers give an empty result for each escaping or dangling link, including a file
    // reached through the linked pictures folder.
    for (const char* name : {"out.txt", "relative.txt", "dangling.txt", "pictures/pic.bmp"}) {
        EXPECT_TRUE(courseFilePath(lessons, QString::fromLatin1(name)).isEmpty()) << name;
        EXPECT_TRUE(messagePicturePath(lessons, QString::fromLatin1(name)).isEmpty()) << name;
    }
    // A new file in a linked folder outside is refused too: nothing is written there.
    EXPECT_TRUE(courseFilePath(lessons, QStringLiteral("pictures/new.txt")).isEmpty());
    // A link that resolves inside the course folder is followed to its text.
    EXPECT_EQ(textOf(QStringLiteral("FILE:alias.txt"), context).text, "inside");
    // A name that does not yet exist directly in the course folder still gets a path.
    EXPECT_FALSE(courseFilePath(lessons, QStringLiteral("new.txt")).isEmpty());
}

TEST(DrillText, LoopingMaterial)
{
    // Without a marker the whole text is written six times, joined by CRLF. With "$LOOP$" the head
    // is kept once and the part after it is repeated five times.
    EXPECT_EQ(loopMaterial(QStringLiteral("ab")), "ab\r\nab\r\nab\r\nab\r\nab\r\nab");
    EXPECT_EQ(loopMaterial(QStringLiteral("head$LOOP$x")), "head\r\nx\r\nx\r\nx\r\nx\r\nx");
    coursetest::CourseTestEnv env(false);
    env.dir.write(QStringLiteral("l.txt"), "a$loop$b");
    const DrillTextContext context{env.dir.path(), nullptr, false, true};
    // The marker in a file is found in lower case too, with the context's last flag on.
    EXPECT_EQ(textOf(QStringLiteral("FILE:l.txt"), context).text, "a\r\nb\r\nb\r\nb\r\nb\r\nb");
}

TEST(DrillText, LayoutReplacementsAndPatterns)
{
    coursetest::CourseTestEnv env(false);
    env.dir.write(QStringLiteral("s.txt"), "a;b");
    typing_data::TKeyDataExt layout;
    layout.semicolonReplacement = u'\u00f6';
    layout.HomeRow = QStringLiteral("asdfjkl");
    DrillTextContext context{env.dir.path(), &layout, false, false};
    // The layout's semicolonReplacement takes the place of each ";" in the file text, unless
    // noSemicolonReplacement is set.
    EXPECT_EQ(textOf(QStringLiteral("FILE:s.txt"), context).text, "a\u00f6b");
    context.noSemicolonReplacement = true;
    EXPECT_EQ(textOf(QStringLiteral("FILE:s.txt"), context).text, "a;b");
    // "HOMEROW" as the pattern stands for the layout's HomeRow letters.
    EXPECT_EQ(textOf(QStringLiteral("HOMEROW:HOMEROW"), context).text, "asdfjkl");
}

TEST(DrillText, HomeRowSwapMovesPositions)
{
    typing_data::TKeyDataExt layout;
    layout.HomeRow = QStringLiteral("asdf");
    const DrillTextContext context{QString(), &layout, false, false};
    QStringList params = eventParamList(QStringLiteral("EVENT=KEY2;1;HOMEROW:HOMEROW;ENTER;3;SWAP"));
    // The list is EVENT, =KEY2, 1, HOMEROW:HOMEROW, ENTER, 3, SWAP. With SWAP, the text fills
    // position 4 and ENTER moves to position 3, and this happens inside the caller's list.
    const DrillText t = SetEventText(params[3], params, context);
    EXPECT_EQ(t.text, "asdf");
    EXPECT_EQ(params[3], "ENTER");
    EXPECT_EQ(params[4], "asdf");
}

// Without a review database the builder sources have nothing to give; the
// database being missing was already reported where it was looked for.
TEST(DrillText, ReviewDataSourcesLoadNothingAndSayWhyInTheLog)
{
    coursetest::CourseTestEnv env(false);
    const DrillTextContext context{env.dir.path(), nullptr, false, false};
    // Both builder sources give no text. The log names the source word before the colon, in any
    // case, and no dialog is shown.
    for (const char* source : {"KEYBUILDER:asdf", "WORDBUILDER:jkl"}) {
        const DrillText t = textOf(QString::fromLatin1(source), context);
        EXPECT_FALSE(t.present) << source;
        EXPECT_TRUE(env.errorLogText().contains(QString::fromLatin1(source).section(u':', 0, 0), Qt::CaseInsensitive))
            << source;
    }
    EXPECT_TRUE(env.dialogs.messages().isEmpty());
}

TEST(DrillText, TouchingRepeatsEachHalfThenTheWholeKeys)
{
    coursetest::CourseTestEnv env(false);
    const DrillTextContext context{env.dir.path(), nullptr, false, false};
    struct Case {
        const char* source;
        const char* text;
    };
    // For 8 and 10 keys, the first four keys are written twice, then the next four twice, then all
    // keys twice; "op" in the 10-key row shows up only in the whole. Seven keys give just the
    // keys, and an empty pattern still counts as present.
    const Case cases[] = {
        {"TOUCHING:asdfjkl;", "asdfasdfjkl;jkl;asdfjkl;asdfjkl;"},
        {"touching:qwertyuiop", "qwerqwertyuityuiqwertyuiopqwertyuiop"},
        {"TOUCHING:asdfjkl", "asdfjkl"},   // seven keys: the keys themselves
        {"TOUCHING:", ""},
    };
    for (const Case& c : cases) {
        const DrillText t = textOf(QString::fromLatin1(c.source), context);
        EXPECT_TRUE(t.present) << c.source;
        EXPECT_EQ(t.text, QString::fromLatin1(c.text)) << c.source;
    }
    typing_data::TKeyDataExt layout;
    layout.HomeRow = QStringLiteral("asdfghjk");
    const DrillTextContext withLayout{env.dir.path(), &layout, false, false};
    // HOMEROW expands to the layout's eight letters before the same repeat: "asdf" twice, "ghjk"
    // twice, then the whole twice.
    EXPECT_EQ(textOf(QStringLiteral("TOUCHING:HOMEROW"), withLayout).text, "asdfasdfghjkghjkasdfghjkasdfghjk");
    // None of the TOUCHING sources writes to the error log.
    EXPECT_TRUE(env.errorLogText().isEmpty());
}

TEST(CourseFiles, NamesAreConfinedAndFoundIgnoringCase)
{
    coursetest::CourseTestEnv env(false);
    env.dir.write(QStringLiteral("lessons/Page.HTM"), "<p>");
    env.dir.write(QStringLiteral("lessons/Pic.BMP"), "x");
    env.dir.write(QStringLiteral("images/anim.gif"), "GIF");
    env.dir.write(QStringLiteral("secret.bmp"), "x");
    const QString lessons = env.dir.file(QStringLiteral("lessons"));
    // Names are matched ignoring case, and the path that comes back uses the letter case on disk.
    EXPECT_EQ(courseFilePath(lessons, QStringLiteral("page.htm")), env.dir.file(QStringLiteral("lessons/Page.HTM")));
    EXPECT_EQ(htmlPagePath(lessons, QStringLiteral("PAGE.htm")), env.dir.file(QStringLiteral("lessons/Page.HTM")));
    // An http address is passed through unchanged, not looked up as a file.
    EXPECT_EQ(htmlPagePath(lessons, QStringLiteral("http://example.org/a")), "http://example.org/a");
    EXPECT_EQ(messagePicturePath(lessons, QStringLiteral("pic.bmp")), env.dir.file(QStringLiteral("lessons/Pic.BMP")));
    // A picture missing from the course folder is found in an "images" folder beside it.
    EXPECT_EQ(messagePicturePath(lessons, QStringLiteral("Anim.GIF")), env.dir.file(QStringLiteral("images/anim.gif")));
    for (const char* bad : {"../secret.bmp", "..\\secret.bmp", "/etc/passwd", "sub/../../secret.bmp", "", "none"}) {
        EXPECT_TRUE(messagePicturePath(lessons, QString::fromLatin1(bad)).isEmpty()) << bad;
        // "none" is left out of the htmlPagePath check, so any result is accepted for it.
        EXPECT_TRUE(htmlPagePath(lessons, QString::fromLatin1(bad)).isEmpty() || QLatin1String(bad) == QLatin1String("none"))
            << bad;
    }
    EXPECT_TRUE(courseFilePath(lessons, QStringLiteral("../secret.bmp")).isEmpty());
}

TEST(GoalReferences, CopyFromTheReferencedExercise)
{
    coursetest::CourseTestEnv env;
    // The second exercise has three TEXT2 lines; the second line ends at position 13.
    const QString in = env.dir.write(
        QStringLiteral("goals.cnt"),
        "begin chapter\r\n begin exercise\r\n   type=a\r\n end exercise\r\n begin exercise\r\n   type=b\r\n"
        "    EVENT=TEXT2;1;NIL;false;0;0;0;0;0;5;110;120;130;140;2\r\n"
        "    EVENT=TEXT2;1;NIL;false;0;0;0;0;0;6;111;121;131\r\n"     // 14 fields: no position 14
        "    EVENT=TEXT2;1;NIL;false;0;0;0;0;0;7;0;122;132;142;2\r\n"  // position 11 is "0"
        " end exercise\r\nend chapter\r\n");
    int status = -9;
    auto course = testsupport::readAsCurrentCourse(env.ws, in, status);
    course->vBookMark.SaveResults = false;
    ASSERT_EQ(status, 0);
    QStringList params = eventParamList(QStringLiteral("EVENT=EXAM2;1;NIL;false;0;0;0;0;0;1.2;1.2;1.2;1.2;1.2;1"));
    ResolveGoalReferences(params, course.get());
    // Each "1.2" at positions 10 to 14 is replaced. Positions 10 to 13 come out equal to the
    // second TEXT2 line's values.
    EXPECT_EQ(params.mid(10, 5), QStringList({"6", "111", "121", "131", "140"}));
    QStringList missing = eventParamList(QStringLiteral("EVENT=EXAM2;1;NIL;false;0;0;0;0;0;9.9;1.5;2.1;1.2;1.2;1"));
    ResolveGoalReferences(missing, course.get());
    // References that lead to nothing are left as written.
    EXPECT_EQ(missing[10], "9.9");
    EXPECT_EQ(missing[11], "1.5");
    EXPECT_EQ(missing[12], "2.1");
    // The kept text is not an integer, so toInt reads it as 0.
    EXPECT_EQ(missing[10].toInt(), 0);
}

TEST(DrillFileName, NewNameIsFree)
{
    coursetest::CourseTestEnv env(false);
    platform::ScopedServices s;
    platform::FixedSeedRandom random(7);
    s->random = &random;
    TEventLoader drill(QStringLiteral("EVENT=TEXT2;1;NIL"));
    drill.EventNumber = 3;
    // Lower-cased prefix, the event number in five digits and the lower-cased kind give
    // "abc00003text2.txt", and the name is also stored in DataFileName.
    EXPECT_EQ(NewDrillFileName(drill, QStringLiteral("ABC"), env.dir.path()), "abc00003text2.txt");
    drill.DataFileName.clear();
    // The same name in capitals on disk counts as taken.
    env.dir.write(QStringLiteral("ABC00003TEXT2.TXT"), "x");
    // With the fixed seed, the new name keeps the same stem, differs from the taken one and does
    // not exist.
    const QString second = NewDrillFileName(drill, QStringLiteral("ABC"), env.dir.path());
    EXPECT_TRUE(second.startsWith(QStringLiteral("abc00003text2"))) << second.toStdString();
    EXPECT_NE(second.toLower(), "abc00003text2.txt");
    EXPECT_FALSE(QFile::exists(env.dir.file(second)));
    EXPECT_EQ(drill.DataFileName, second);
    // The names the random source gives are taken too: the next free one is found.
    drill.DataFileName.clear();
    // Every even-numbered name after the stem, from 0 to 9998, is created so that the random
    // choices land on taken names too.
    for (int i = 0; i < 9999; ++i)
        if (i % 2 == 0)
            env.dir.write(QStringLiteral("abc00003text2") + QString::number(i) + QStringLiteral(".txt"), "");
    const QString third = NewDrillFileName(drill, QStringLiteral("ABC"), env.dir.path());
    EXPECT_FALSE(QFile::exists(env.dir.file(third)));
}
