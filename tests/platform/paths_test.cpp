/*
 * Exercises the platform::paths helpers that let Windows-style names work on a case-sensitive file
 * system. Names are first turned from backslashes to slashes, then matched component by component
 * against what exists on disk, ignoring case, while missing parts keep the caller's spelling.
 * Wildcard masks follow Windows rules for matching and listing. Confinement and containment checks
 * keep names within a base folder. Tests that need files build them in a TempDir and compare
 * against full paths made from its path.
 */
#include "platform/paths.h"

#include "support/temp_dir.h"

#include <QDir>
#include <gtest/gtest.h>

namespace paths = platform::paths;
using testsupport::TempDir;

// Only separators change: a leading "..\\" becomes "../" and is not collapsed.
TEST(Paths, FromWindowsTurnsBackslashesIntoSlashes)
{
    EXPECT_EQ(paths::fromWindows(QStringLiteral("..\\images\\x.gif")), QStringLiteral("../images/x.gif"));
    EXPECT_EQ(paths::fromWindows(QStringLiteral("a/b\\c")), QStringLiteral("a/b/c"));
    EXPECT_EQ(paths::fromWindows(QString()), QString());
}

// base ends in '/' so each asked name is appended as a relative path. "COURSES\\A.cnt" handles
// backslashes and case together, giving "Courses/A.CNT". In "courses/NewDir/b.txt" only "courses"
// exists, so it becomes "Courses" and the rest keeps the asked spelling.
TEST(Paths, ResolveFindsEntriesIgnoringCase)
{
    TempDir dir;
    dir.write(QStringLiteral("Courses/A.CNT"), "x");
    const QString base = dir.path() + QLatin1Char('/');
    struct Case {
        const char* asked;
        const char* expected;  // relative to the folder
    };
    const Case cases[] = {
        {"courses/a.cnt", "Courses/A.CNT"},
        {"COURSES\\A.cnt", "Courses/A.CNT"},
        {"Courses/A.CNT", "Courses/A.CNT"},
        {"courses", "Courses"},
        // A missing tail keeps the caller's spelling; the existing head is resolved.
        {"courses/New.Cnt", "Courses/New.Cnt"},
        {"courses/NewDir/b.txt", "Courses/NewDir/b.txt"},
        {"Missing/a.cnt", "Missing/a.cnt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paths::resolve(base + QString::fromUtf8(c.asked)), base + QString::fromUtf8(c.expected)) << c.asked;
}

// Two names differing only in case can exist side by side here, and an exact spelling wins over a
// case-insensitive match.
TEST(Paths, ResolvePrefersTheExactSpellingWhenTwoNamesDifferOnlyInCase)
{
    TempDir dir;
    dir.write(QStringLiteral("a.txt"), "lower");
    dir.write(QStringLiteral("A.txt"), "upper");
    EXPECT_EQ(paths::resolve(dir.file(QStringLiteral("a.txt"))), dir.file(QStringLiteral("a.txt")));
    EXPECT_EQ(paths::resolve(dir.file(QStringLiteral("A.txt"))), dir.file(QStringLiteral("A.txt")));
    // Neither spelling: the choice is stable (directory order).
    EXPECT_EQ(paths::resolve(dir.file(QStringLiteral("A.TXT"))), dir.file(QStringLiteral("A.txt")));
}

// A mask must match the whole name, so "abab" fails "ab". '?' takes exactly one character, so
// "lesson?.les" rejects both "lesson12.les" and "lesson.les". "*.*" accepts "README", which has no
// dot.
TEST(Paths, MatchesMaskLikeWindowsIgnoringCase)
{
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    };
    const Case cases[] = {
        {"A.CNT", "*.cnt", true},
        {"a.cnt", "*.CNT", true},
        {"a.cnt.bak", "*.cnt", false},
        {"a.cn", "*.cnt", false},
        {"lesson1.les", "lesson?.les", true},
        {"lesson12.les", "lesson?.les", false},
        {"lesson.les", "lesson?.les", false},
        {"README", "*.*", true},
        {"x.y", "*.*", true},
        {"anything", "*", true},
        {"abab", "ab", false},
        {"ab", "ab", true},
        {"xab", "?b", false},
        // Brackets are ordinary characters in a Windows mask.
        {"a[1].txt", "a[1].txt", true},
        {"a1.txt", "a[1].txt", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paths::matchesMask(QString::fromUtf8(c.name), QString::fromUtf8(c.mask)), c.matches)
            << c.name << " against " << c.mask;
}

// Seven files are written, plus a folder whose name also ends in ".txt". The folder is left out of
// both file listings and is the only entry listFolders returns. Names differing only in case are
// expected as "X.txt" before "x.txt". matchPathMask accepts a backslash and an uppercase mask and
// returns the full path of notes.doc.
TEST(Paths, ListFilesSortsByNameIgnoringCase)
{
    TempDir dir;
    for (const char* name : {"b.txt", "A.txt", "c.TXT", "a2.txt", "x.txt", "X.txt", "notes.doc"})
        dir.write(QString::fromUtf8(name), "x");
    QDir(dir.path()).mkdir(QStringLiteral("folder.txt"));

    EXPECT_EQ(paths::listFiles(dir.path(), QStringLiteral("*.txt")),
              (QStringList{"A.txt", "a2.txt", "b.txt", "c.TXT", "X.txt", "x.txt"}));
    EXPECT_EQ(paths::listFiles(dir.path()).size(), 7);
    EXPECT_EQ(paths::listFolders(dir.path()), QStringList{"folder.txt"});
    // The folder itself may be given in any case.
    EXPECT_EQ(paths::matchPathMask(dir.path() + QStringLiteral("\\*.DOC")), QStringList{dir.file("notes.doc")});
}

// A name is refused, giving an empty string, if it is absolute, carries a drive, is empty or
// climbs above the base. "sub/..\\..\\Sub\\Pic.GIF" is refused even though it ends back inside.
// Accepted names resolve case-insensitively and keep a new last component's spelling.
TEST(Paths, ConfinedStaysInsideTheBase)
{
    TempDir dir;
    dir.write(QStringLiteral("Sub/Pic.GIF"), "gif");
    struct Case {
        const char* name;
        const char* expected;  // relative to the base; nullptr when refused
    };
    const Case cases[] = {
        {"..\\x", nullptr},
        {"../x", nullptr},
        {"/abs", nullptr},
        {"\\abs", nullptr},
        {"C:\\x", nullptr},
        {"a/../../b", nullptr},
        {"sub/..\\..\\Sub\\Pic.GIF", nullptr},
        {"", nullptr},
        {"sub\\pic.gif", "Sub/Pic.GIF"},
        {"SUB/PIC.gif", "Sub/Pic.GIF"},
        {"sub\\new.gif", "Sub/new.gif"},
    };
    for (const Case& c : cases) {
        const QString got = paths::confined(dir.path(), QString::fromUtf8(c.name));
        if (c.expected)
            EXPECT_EQ(got, dir.file(QString::fromUtf8(c.expected))) << c.name;
        else
            EXPECT_TRUE(got.isEmpty()) << c.name << " gave " << got.toStdString();
    }
}

// A plain prefix test would accept base + "2/x". Here containment goes by whole components and by
// where ".." leads, and the base counts as inside itself.
TEST(Paths, IsInsideComparesWholeFolderNames)
{
    TempDir dir;
    const QString base = dir.file(QStringLiteral("data"));
    EXPECT_TRUE(paths::isInside(base, base + QStringLiteral("/x")));
    EXPECT_TRUE(paths::isInside(base, base));
    // "data2" starts with "data" but is a different folder.
    EXPECT_FALSE(paths::isInside(base, base + QStringLiteral("2/x")));
    EXPECT_FALSE(paths::isInside(base, base + QStringLiteral("/../x")));
}
