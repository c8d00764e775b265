// The message and HTML pages through the built editor's drill harness, on a
// copy of the sample installation: what a course author sees.
#include "harness_runner.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using harnesstest::hasLine;
using harnesstest::runHarness;

// Replaces `from` by `to` in a file of the installation copy (Latin-1 text).
bool replaceInFile(const editortest::Installation& install, const QString& name, const QString& from, const QString& to)
{
    // Reads the whole file as Latin-1 and returns false when it cannot be opened or `from` does
    // not occur, so the ASSERT catches a sample whose text differs.
    QFile file(install.file(name));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromLatin1(file.readAll());
    file.close();
    // The sample's files may have either line end.
    const bool crlf = text.contains(QLatin1String("\r\n"));
    const QString was = crlf ? QString(from).replace(u'\n', QLatin1String("\r\n")) : from;
    if (!text.contains(was))
        return false;
    text.replace(was, crlf ? QString(to).replace(u'\n', QLatin1String("\r\n")) : to);
    // The same QFile is reopened, truncated, and rewritten in Latin-1. Writing zero bytes counts
    // as failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toLatin1()) > 0;
}

// The dump prints lines of the form "control Book/Name x,y wxh". Without a picture, no MessageImg
// line appears at all.
TEST(MessageHarness, PictureLeftOrRight)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // hands.bmp is 200 x 120; the page's controls stand 6 pixels into the book.
    struct Case {
        QStringList args;
        const char* picture;
        const char* text;
    } cases[] = {
        // Left: the picture at 30, the text 15 further (245), up to 541.
        {{"--course", "english", "--drill", "1.1.1"}, "36,86 200x120", "251,86 296x385"},
        // Right: the picture ends at 541 (341), the text from 30 to 15 before it.
        {{"--line", "EVENT=MESSAGE;0;Sit upright.;Posture;hands.bmp;right"}, "347,86 200x120", "36,86 296x385"},
        // No picture: 130, 360 wide.
        {{"--line", "EVENT=MESSAGE;0;Sit upright.;Posture;nothing.bmp;left"}, nullptr, "136,86 360x385"},
    };
    for (const Case& c : cases) {
        // --dump makes the harness print the controls, and the output is read only after a zero
        // exit code.
        const testsupport::CliRun run = runHarness(install, c.args + QStringList{"--dump"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        if (c.picture)
            EXPECT_TRUE(run.out.contains(QStringLiteral("control Book/MessageImg ") + c.picture)) << run.out.toStdString();
        else
            EXPECT_FALSE(run.out.contains("control Book/MessageImg")) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("control Book/MessageText ") + c.text)) << run.out.toStdString();
    }
}

// Three HTML pages open the exercise, then a message, then a fifth HTML page. The drill numbers
// pick the opening pages in turn, and "1 / 3" is built from the installation's own texts. Clicking
// Next ends each page with close 3.
TEST(MessageHarness, ThreeOpeningHtmlPages)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // The first exercise opens with three HTML pages; the last one's Next says text 1692.
    ASSERT_TRUE(replaceInFile(install, "lessons/english.cnt",
                              "    EVENT=MESSAGE;0;FILE:english01011message.txt;Welcome to touch typing;hands.bmp;left\n"
                              "    EVENT=HTMLMESSAGE;0;english_welcome.htm;About this course;none;left\n",
                              "    EVENT=HTMLMESSAGE;0;english_welcome.htm;One;none;left\n"
                              "    EVENT=HTMLMESSAGE;0;english_final.htm;Two;none;left\n"
                              "    EVENT=HTMLMESSAGE;0;english_welcome.htm;Three;none;left\n"
                              "    EVENT=MESSAGE;0;Read on.;Four\n"
                              "    EVENT=HTMLMESSAGE;0;english_final.htm;Five;none;left\n"));
    // The line ends around the entry keep the match to the whole line for text 1692.
    ASSERT_TRUE(replaceInFile(install, "language.eng", "\n1692=Next\n", "\n1692=Start the lesson\n"));
    struct Case {
        const char* drill;
        const char* label;
        const char* next;
    } cases[] = {{"1.1.1", "1 / 3", "Next"}, {"1.1.2", "2 / 3", "Next"}, {"1.1.3", "3 / 3", "Start the lesson"}};
    for (const Case& c : cases) {
        const testsupport::CliRun run = runHarness(
            install, {"--course", "english", "--drill", c.drill, "--dump", "--keys", "click left", "--click", "MessageNextBtn"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("control Book/MessagePageLbl 286,493 209x25 \"%1\"").arg(c.label)))
            << c.drill << "\n" << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("control Book/MessageNextBtn 590,490 180x34 \"%1\"").arg(c.next)))
            << c.drill << "\n" << run.out.toStdString();
        EXPECT_TRUE(hasLine(run.out, "close=3")) << run.out.toStdString();
    }
    // An HTML page later in the exercise is no opening page: no "5 / 3".
    const testsupport::CliRun later = runHarness(install, {"--course", "english", "--drill", "1.1.5", "--dump"});
    ASSERT_EQ(later.exitCode, 0) << later.err.toStdString();
    EXPECT_TRUE(later.out.contains("control Book/htmlmessage ")) << later.out.toStdString();
    EXPECT_FALSE(later.out.contains("MessagePageLbl")) << later.out.toStdString();
    EXPECT_TRUE(later.out.contains("control Book/MessageNextBtn 590,490 180x34 \"Next\"")) << later.out.toStdString();
}

TEST(MessageHarness, MissingOrOutsidePagesFallBackToText)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // Besides the names that escape with "/" or "\", an absolute system path must also fall back.
    // The fallback shows the source itself in MessageText at 136,86, 360 x 385.
    for (const char* source : {"missing.htm", "../policy.dyn", "..\\policy.dyn", "/etc/hostname"}) {
        const testsupport::CliRun run =
            runHarness(install, {"--line", QStringLiteral("EVENT=HTMLMESSAGE;0;%1;Title").arg(source), "--dump"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains("control Book/htmlmessage")) << source << "\n" << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("control Book/MessageText 136,86 360x385 \"%1\"").arg(source)))
            << source << "\n" << run.out.toStdString();
    }
}

TEST(MessageHarness, SampleWelcomePageLightAndDark)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    struct Case {
        QStringList extra;
        QRgb background;
    } cases[] = {{{}, qRgb(255, 255, 255)}, {{"--dark"}, qRgb(0x2B, 0x2B, 0x2B)}};
    for (const Case& c : cases) {
        const QString png = install.file("welcome.png");
        // An older shot is removed first, so a stale file cannot pass the checks.
        QFile::remove(png);
        const testsupport::CliRun run = runHarness(
            install, QStringList{"--line", "EVENT=HTMLMESSAGE;0;english_welcome.htm;About this course", "--dump",
                                 "--shot", png} + c.extra);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains("control Book/htmlmessage 146,56 510x410")) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("control Book/MessageTitleLbl 156,8 ")) << run.out.toStdString();
        const QImage shot(png);
        ASSERT_FALSE(shot.isNull());
        // The book stands 5 pixels down in the window; below the page's last line, inside the viewer.
        EXPECT_EQ(shot.pixel(146 + 480, 5 + 56 + 390), c.background) << c.extra.join(' ').toStdString();
        // The heading is drawn: some pixel of its line differs from the background.
        bool drawn = false;
        // Scans the heading's row from 10 to 300 pixels into the viewer, stopping at the first
        // pixel that is not background.
        for (int x = 146 + 10; x < 146 + 300 && !drawn; ++x)
            drawn = shot.pixel(x, 5 + 56 + 20) != c.background;
        EXPECT_TRUE(drawn) << c.extra.join(' ').toStdString();
    }
}

// Next gives close 3, Cancel 4, Return 1 and Escape 2. Each run must also report saved=no.
TEST(MessageHarness, HtmlPageCloseCodes)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    struct Case {
        const char* keys;
        QStringList args;
        const char* close;
    } cases[] = {
        {"click left", {"--click", "MessageNextBtn"}, "close=3"},
        {"click left", {"--click", "MessageCancelBtn"}, "close=4"},
        {"key Return", {}, "close=1"},
        {"key Escape", {}, "close=2"},
    };
    for (const Case& c : cases) {
        const testsupport::CliRun run = runHarness(
            install, QStringList{"--line", "EVENT=HTMLMESSAGE;0;english_welcome.htm;About", "--keys", c.keys} + c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(hasLine(run.out, c.close)) << c.keys << "\n" << run.out.toStdString();
        EXPECT_TRUE(hasLine(run.out, "saved=no")) << run.out.toStdString();
    }
}

} // namespace
