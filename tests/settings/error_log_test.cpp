// The error report: message box, "Errors.log" header and blocks.
#include "helper_process.h"
#include "settings_fixture.h"

#include "platform/clock.h"

#include <QRegularExpression>

using namespace settings;
using settingstest::SettingsTest;

namespace {

// Sets a fixed identity, a language-text function and a fake clock, so the box and log text can be
// compared exactly.
class ErrorLogTest : public SettingsTest {
protected:
    ErrorLogTest()
    {
        log_.setIdentity({"12.01", "900", "Coursewright", "2026-04-27"});
        // Text 1 serves as the caption and heading name; any other number comes back as "text N",
        // which is how ErrorText(-801) is seen to look up text 126.
        log_.setLanguageTexts([](int n) {
            return n == 1 ? QStringLiteral("Korvala Pro") : QStringLiteral("text %1").arg(n);
        });
        services_->clock = &clock_;
    }
    // Splits on CR LF, so a log ending in CR LF yields a final empty entry.
    QStringList logLines() const { return QString::fromUtf8(dir_.read("Errors.log")).split("\r\n"); }

    platform::FakeClock clock_;
};

// Layout: two header lines, then per error a 58-dash rule, a time and build line, the code and
// text with two spaces between, and " - " before the detail; 2 + 4 + 4 lines plus the empty one
// after the last CR LF.
TEST_F(ErrorLogTest, FirstErrorCreatesTheHeaderAndEachErrorAppendsOneBlock)
{
    EXPECT_EQ(ShowError(-2, "C:\\data\\user.usr"), 0);
    EXPECT_EQ(ShowError(-1, "second"), 0);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2 + 4 + 4 + 1);
    EXPECT_EQ(lines[0], "Korvala Pro 12.01 error file.  ");
    EXPECT_EQ(lines[1], "Please send this file to technical support. ");
    EXPECT_EQ(lines[2], QString(58, u'-'));
    EXPECT_TRUE(QRegularExpression(R"(^\S.* \d\d:\d\d:\d\d Build 900 \(Coursewright\) compiled 2026-04-27 - OS \d+\.\d+$)")
                    .match(lines[3])
                    .hasMatch())
        << qPrintable(lines[3]);
    EXPECT_EQ(lines[4], "#-2  File open failed");
    EXPECT_EQ(lines[5], " - C:\\data\\user.usr");
    EXPECT_EQ(lines[6], QString(58, u'-'));
    EXPECT_EQ(lines[8], "#-1  File not found");
    EXPECT_EQ(lines[9], " - second");
    EXPECT_EQ(lines[10], "") << "the file ends with CR LF";
}

// The box puts one space between code and text and the detail on a second line, unlike the log
// block.
TEST_F(ErrorLogTest, TheMessageBoxShowsCodeTextAndDetail)
{
    ShowError(-5, "x.dyn");
    ASSERT_EQ(dialogs_.shown().size(), 1);
    const auto& box = dialogs_.shown()[0];
    EXPECT_EQ(box.text, "#-5 File write error\nx.dyn");
    EXPECT_EQ(box.caption, "Korvala Pro");
    EXPECT_EQ(box.icon, platform::MsgIcon::Error);
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
}

// Each CR LF, LF or CR in the detail becomes one space, so the block keeps four lines.
TEST_F(ErrorLogTest, LineBreaksInTheDetailBecomeSpaces)
{
    ShowError(-11, "one\r\ntwo\nthree\rfour");
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[5], " - one two three four");
}

// The text of the second code takes the place of the detail, and the log adds " = " and that code.
// Its build line says "released" and has no " - " before "OS".
TEST_F(ErrorLogTest, PairNamesTheSecondCodeInsteadOfADetail)
{
    ShowErrorPair(-1505, -2);
    ASSERT_EQ(dialogs_.shown().size(), 1);
    EXPECT_EQ(dialogs_.shown()[0].text, "#-1505 Cannot open User database\nFile open failed");
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(QRegularExpression(R"( Build 900 \(Coursewright\) released 2026-04-27OS \d+\.\d+$)").match(lines[3]).hasMatch())
        << qPrintable(lines[3]);
    EXPECT_EQ(lines[4], "#-1505  Cannot open User database");
    EXPECT_EQ(lines[5], " - File open failed = -2");
}

// 0 gives the code in parentheses, known codes a fixed text, -801 a language text, and an unknown
// code "Unknown error" with the number.
TEST_F(ErrorLogTest, ErrorTexts)
{
    EXPECT_EQ(ErrorText(0), "(0)");
    EXPECT_EQ(ErrorText(-6), "File close failed / write failed");
    EXPECT_EQ(ErrorText(-802), " Time out while opening for write-denied read mode");
    EXPECT_EQ(ErrorText(-1517), "Warning: Wrong Userbase file version, size mitsmatch");
    EXPECT_EQ(ErrorText(-801), "text 126");
    EXPECT_EQ(ErrorText(-12345), "Unknown error -12345");
}

// With Ansi encoding the detail is written one byte per character, ä as E4, not as UTF-8.
TEST_F(ErrorLogTest, TheMonitorWritesTheAnsiCodePage)
{
    log_.setEncoding(ErrorLog::Encoding::Ansi);
    ShowError(-2, QStringLiteral("käyttäjä.usr"));
    EXPECT_TRUE(dir_.read("Errors.log").contains(" - k\xE4ytt\xE4j\xE4.usr\r\n"));
}

// When the log cannot be written, the box still appears and ShowError still returns 0.
TEST_F(ErrorLogTest, AFolderThatCannotBeWrittenStillShowsTheBox)
{
    log_.setFolder(dir_.file("no/such/folder"));
    EXPECT_EQ(ShowError(-1, "x"), 0);
    EXPECT_EQ(dialogs_.shown().size(), 1);
    EXPECT_FALSE(dir_.exists("no/such/folder/Errors.log"));
}

// Two helper processes append 100 blocks each at the same time. The log must hold a single header,
// 2 + 2*100*4 lines, every block whole and starting with a rule, and each process's numbers 0 to
// 99 in order.
TEST_F(ErrorLogTest, TwoProcessesAppendingAtOnceLeaveWholeBlocks)
{
    constexpr int kCount = 100;
    QProcess a, b;
    ASSERT_TRUE(settingstest::startHelper(a, {"errors", dir_.path(), QString::number(kCount), "first"}));
    ASSERT_TRUE(settingstest::startHelper(b, {"errors", dir_.path(), QString::number(kCount), "second"}));
    ASSERT_TRUE(a.waitForFinished(60000));
    ASSERT_TRUE(b.waitForFinished(60000));
    ASSERT_EQ(a.exitCode(), 0);
    ASSERT_EQ(b.exitCode(), 0);

    QStringList lines = logLines();
    ASSERT_EQ(lines.takeLast(), "");
    ASSERT_EQ(lines.size(), 2 + 2 * kCount * 4);
    EXPECT_TRUE(lines[0].endsWith(" error file.  "));
    EXPECT_EQ(lines[1], "Please send this file to technical support. ");
    QMap<QString, QList<int>> seen;
    for (int i = 2; i < lines.size(); i += 4) {
        ASSERT_EQ(lines[i], QString(58, u'-')) << i;
        ASSERT_TRUE(lines[i + 1].contains(" Build ")) << i;
        ASSERT_EQ(lines[i + 2], "#-5  File write error") << i;
        // mid(3) drops " - ", leaving the tag and the block number.
        const QStringList detail = lines[i + 3].mid(3).split(u' ');
        ASSERT_EQ(detail.size(), 2) << qPrintable(lines[i + 3]);
        seen[detail[0]] << detail[1].toInt();
    }
    ASSERT_EQ(seen.keys(), QStringList({"first", "second"}));
    for (const QList<int>& numbers : seen) {
        ASSERT_EQ(numbers.size(), kCount);
        for (int i = 0; i < kCount; ++i)
            EXPECT_EQ(numbers[i], i) << "each process's blocks stay in order";
    }
}

} // namespace
