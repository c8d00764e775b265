// The drill-text writer's rules, with the stored bytes worked out by hand.
#include "editor_session/drill_text_writer.h"

#include "support/test_workspace.h"
#include "support/temp_dir.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using editor_session::drillTextLinesToStore;

const QString kMarker = QStringLiteral("\"\u00A4|w\"");

TEST(DrillTextWriter, RulesForBothKindsWithWrapOnAndOff)
{
    struct Case {
        const char* name;
        const char* kind;
        bool wrap;
        const char* area;       // as the editing area holds it, "\n" between lines
        QStringList stored;     // the lines written, each followed by CR LF
    };
    const Case cases[] = {
        // Words are rebuilt with one space after each; wrap on keeps it.
        {"text wrap on", "TEXT2", true, "The  quick   fox\njumps over\n\n\n", {"The quick fox ", "jumps over "}},
        // Wrap off trims every line.
        {"text wrap off", "TEXT2", false, "  The  quick fox  \njumps\n \n", {"The quick fox", "jumps"}},
        // A hyphen at the end, or a next line starting with one, joins the
        // lines without a space; "$loop$" means nothing to a text drill.
        {"text hyphens", "TEXT2", true, "well-\nknown fact\nsee\n-below\nend $loop$",
         {"well-", "known fact ", "see", "-below ", "end $loop$ "}},
        // A key drill keeps the space after a hyphen but drops it after "$loop$".
        {"key2 wrap on", "KEY2", true, "fff jjj-\n-fj\nasdf $loop$\njkl",
         {"fff jjj- ", "-fj ", "asdf $loop$", "jkl "}},
        {"key2 wrap off", "KEY2", false, "fff  jjj\r\nfj $LOOP$ \r\n", {"fff jjj", "fj $LOOP$"}},
        // Attribution lines go back to their marker.
        {"attribution", "TEXT2", false, "(C) Jane  Doe\nText", {kMarker + "Jane Doe", "Text"}},
        {"empty", "TEXT2", true, " \n\n  \n", {"(empty file)"}},
        {"nothing", "KEY2", false, "", {"(empty file)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drillTextLinesToStore(QString::fromUtf8(c.area), QString::fromLatin1(c.kind), c.wrap), c.stored)
            << c.name;
}

TEST(DrillTextWriter, AttributionIsShownAsCopyrightInTheArea)
{
    EXPECT_EQ(editor_session::drillTextForArea(kMarker + QStringLiteral("Jane\r\nText\r\n")), "(C) Jane\nText\n");
}

TEST(DrillTextWriter, FileBytesAndEncodings)
{
    testsupport::TestWorkspace isolation;
    testsupport::TempDir dir;
    // Code page text: CR LF after every line, windows-1252 bytes.
    const QString plain = dir.file(QStringLiteral("plain.txt"));
    ASSERT_EQ(editor_session::writeDrillTextFile(plain, {QStringLiteral("caf\u00e9"), QStringLiteral("x")}), 1);
    EXPECT_EQ(testsupport::readFile(plain), QByteArray("caf\xE9\r\nx\r\n"));

    // A file that held UTF-8 stays UTF-8.
    const QString utf8 = dir.write(QStringLiteral("utf8.txt"), "na\xC3\xAFve\r\n");
    ASSERT_EQ(editor_session::writeDrillTextFile(utf8, {QStringLiteral("caf\u00e9")}), 1);
    EXPECT_EQ(testsupport::readFile(utf8), QByteArray("caf\xC3\xA9\r\n"));

    // A character the code page cannot hold is stored in UTF-8, never as "?".
    const QString wide = dir.file(QStringLiteral("wide.txt"));
    ASSERT_EQ(editor_session::writeDrillTextFile(wide, {QStringLiteral("\u0436")}), 1);
    EXPECT_EQ(testsupport::readFile(wide), QByteArray("\xD0\xB6\r\n"));

    // A byte-order mark stays with its encoding.
    const QString marked = dir.write(QStringLiteral("marked.txt"), "\xEF\xBB\xBFold\r\n");
    ASSERT_EQ(editor_session::writeDrillTextFile(marked, {QStringLiteral("new")}), 1);
    EXPECT_EQ(testsupport::readFile(marked), QByteArray("\xEF\xBB\xBFnew\r\n"));

    // A page is written exactly as typed.
    const QString page = dir.file(QStringLiteral("page.htm"));
    ASSERT_EQ(editor_session::writeDrillTextVerbatim(page, QStringLiteral("<p>a  b</p>\n")), 1);
    EXPECT_EQ(testsupport::readFile(page), QByteArray("<p>a  b</p>\n"));

    // A missing folder is a failure, and nothing is created.
    EXPECT_LT(editor_session::writeDrillTextFile(dir.file(QStringLiteral("no/such.txt")), {QStringLiteral("x")}), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("no"))));
}

} // namespace
