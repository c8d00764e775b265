// The drill harness of the built editor, run offscreen on a copy of the
// sample installation: what a later drill's tests rely on.
#include "harness_runner.h"

#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using harnesstest::hasLine;
using harnesstest::runHarness;

// An event line of kind MESSAGE with field 0 and the given text, which the message page shows.
QString messageLine(const QString& text = QStringLiteral("Hello"))
{
    return QStringLiteral("EVENT=MESSAGE;0;") + text;
}

// Screenshots the empty book for each option and reads the pixel at (400, 300): white by default,
// grey 0x25 with --turned-off, black with --dark; the picture is 790 x 550 in each case.
TEST(DrillHarness, EmptyBookPictures)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    struct Case {
        QStringList extra;
        QRgb expected;
    } cases[] = {{{}, qRgb(255, 255, 255)},
                 {{"--turned-off"}, qRgb(0x25, 0x25, 0x25)},
                 {{"--dark"}, qRgb(0, 0, 0)}};
    for (const Case& c : cases) {
        const QString png = install.file("book.png");
        // Removed first, so that a picture left by the case before cannot pass for this one.
        QFile::remove(png);
        const testsupport::CliRun run = runHarness(install, QStringList{"--book", "--shot", png} + c.extra);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QImage picture(png);
        ASSERT_FALSE(picture.isNull()) << c.extra.join(' ').toStdString();
        EXPECT_EQ(picture.size(), QSize(790, 550));
        EXPECT_EQ(picture.pixel(400, 300), c.expected) << c.extra.join(' ').toStdString();
    }
}

// Return closes with 1 and Escape with 2; with --handle-enter no, Return alone leaves the code 0
// until Escape; no keys at all give 0; and each run reports saved=no.
TEST(DrillHarness, MessagePageCloseCodes)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    struct Case {
        QStringList args;
        const char* keys;
        QString expected;
    } cases[] = {
        {{}, "key Return", "close=1"},
        {{}, "key Escape", "close=2"},
        {{"--handle-enter", "no"}, "key Return", "close=0"},   // still open when the script ends
        {{"--handle-enter", "no"}, "key Return\nkey Escape", "close=2"},
        {{}, "", "close=0"},
    };
    for (const Case& c : cases) {
        const testsupport::CliRun run =
            runHarness(install, QStringList{"--line", messageLine(), "--keys", QString::fromLatin1(c.keys)} + c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Anchored to a whole line, so that close=1 is not found inside a longer line such as
        // close=10.
        EXPECT_TRUE(run.out.contains(QRegularExpression("^" + c.expected + "$", QRegularExpression::MultilineOption)))
            << c.keys << "\n" << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("saved=no"));
    }
}

TEST(DrillHarness, RefusedCloseKeepsThePageOnce)
{
    editortest::Installation install;
    // --refuse-close 1 refuses the first close: the first Return is turned away, and the second
    // closes with 1.
    const testsupport::CliRun run = runHarness(
        install, {"--line", messageLine(), "--refuse-close", "1", "--keys", "key Return\nkey Return", "--dump"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Printed once only: the second Return is not refused.
    EXPECT_EQ(run.out.count("close refused"), 1) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QRegularExpression("^close=1$", QRegularExpression::MultilineOption)));
    // The dump is taken just before the page goes: its text is still there.
    EXPECT_TRUE(run.out.contains("control Book/MessageText")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("\"Hello\"")) << run.out.toStdString();
}

TEST(DrillHarness, MenuItemsInTheDump)
{
    editortest::Installation install;
    const testsupport::CliRun run = runHarness(
        install, {"--book", "--menu", "a=a", "--menu", "b=b", "--menu", "c=c", "--menu", "b=Bee", "--dump"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // b=Bee renames item b in its second place rather than adding an item; items stand 51 pixels
    // apart, 49 to 100 to 151, each 39 high.
    EXPECT_TRUE(run.out.contains("control Book/MenuPanel/a 40,49 175x39 \"a\"")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("control Book/MenuPanel/b 40,100 175x39 \"Bee\"")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("control Book/MenuPanel/c 40,151 175x39 \"c\"")) << run.out.toStdString();
    // The preview's own item comes first; a, b and c follow it.
    EXPECT_EQ(run.out.count(QRegularExpression("control Book/MenuPanel/[abc] ")), 3);
}

TEST(DrillHarness, DrillOfACourseByItsPath)
{
    editortest::Installation install;
    const testsupport::CliRun run =
        runHarness(install, {"--course", "english", "--drill", "1.1.1", "--keys", "key Return", "--dump"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QRegularExpression("^close=1$", QRegularExpression::MultilineOption)))
        << run.out.toStdString();
    // The drill path 1.1.1 is read as lesson, exercise and event, each 1.
    EXPECT_TRUE(run.out.contains("course=ENGLISH lesson=1 exercise=1 event=1")) << run.out.toStdString();
    // A path with no drill fails with code 2 and names the path on stderr.
    const testsupport::CliRun missing = runHarness(install, {"--course", "english", "--drill", "99.1.1"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains("99.1.1")) << missing.err.toStdString();
}

TEST(DrillHarness, KindsWithoutAPageEndWithOne)
{
    editortest::Installation install;
    // A kind that no page knows still ends with close code 1 and exit code 0.
    const testsupport::CliRun run = runHarness(install, {"--line", "EVENT=NOSUCHKIND;1;x"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QRegularExpression("^close=1$", QRegularExpression::MultilineOption)));
}

TEST(DrillHarness, BadOptionsSayWhy)
{
    editortest::Installation install;
    // Each bad option, whether a malformed line, answer, policy or key script, exits with code 2
    // and a message on stderr.
    for (const QStringList& args :
         {QStringList{"--book", "--line", "x"}, QStringList{"--book", "--answer", "maybe"},
          QStringList{"--book", "--policy", "novalue"}, QStringList{"--book", "--keys", "jump 5"}}) {
        const testsupport::CliRun run = runHarness(install, args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
}

} // namespace
