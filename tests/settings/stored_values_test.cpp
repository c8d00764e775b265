// What a write may put into a settings file: a value never starts a new line,
// a character outside the code page is refused rather than stored as "?",
// and a symbolic link to the file stays a link.
#include "settings_fixture.h"

#include "settings/dynamic_settings.h"
#include "settings/safe_rewrite.h"

#include "platform/codepage.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>

using namespace settings;
using settingstest::SettingsTest;

namespace {

struct BreakCase {
    const char* name;
    QString value;
};

class LineBreaksInValues : public SettingsTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(LineBreaksInValues, AreWrittenAsOneSpaceAndInjectNothing)
{
    const QString path = dir_.write("f.dyn", "K=old\r\n");
    {
        TDynamicSettings s;
        ASSERT_EQ(s.SetFileSettings(path, 2), 1);
        EXPECT_EQ(s.SetSetting("K", GetParam().value), 1) << GetParam().name;
        EXPECT_EQ(s.GetSettingSS("K"), "a Inj=1") << GetParam().name;
        ASSERT_EQ(s.SaveSettings(), 1);
    }
    EXPECT_EQ(dir_.read("f.dyn"), "K=a Inj=1\r\n") << GetParam().name;
    TDynamicSettings back;
    ASSERT_EQ(back.SetFileSettings(path, -3), 1);
    EXPECT_EQ(back.GetSettingSS("Inj"), "") << GetParam().name;
    EXPECT_EQ(back.GetSettingSS("K"), "a Inj=1") << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Cases, LineBreaksInValues,
                         ::testing::Values(BreakCase{"CR LF", QStringLiteral("a\r\nInj=1")},
                                           BreakCase{"LF", QStringLiteral("a\nInj=1")},
                                           BreakCase{"CR", QStringLiteral("a\rInj=1")}));

TEST_F(SettingsTest, LineBreaksInNamesAndListItemsInjectNothing)
{
    const QString path = dir_.write("n.dyn", "");
    {
        TDynamicSettings s;
        ASSERT_EQ(s.SetFileSettings(path, 2), 1);
        EXPECT_EQ(s.SetSetting("A\r\nInj", "1"), 1);
        // A list item with a line break is quoted, but the break would still split the line.
        EXPECT_EQ(s.SetSetting("L", QStringList{"x\ny", "z"}), 1);
        ASSERT_EQ(s.SaveSettings(), 1);
    }
    EXPECT_EQ(dir_.read("n.dyn"), "A Inj=1\r\nL=\"x y\",z\r\n");
}

TEST_F(SettingsTest, EqualsSignInANameIsRefused)
{
    const QString path = dir_.write("e.dyn", "a=old\r\n");
    TDynamicSettings s;
    ASSERT_EQ(s.SetFileSettings(path, 2), 1);
    // "a=b" with the value "c" would be read back as "a" with the value "b=c".
    EXPECT_EQ(s.SetSetting("a=b", "c"), -1);
    EXPECT_TRUE(s.DynamicFile.lastError().contains("=")) << qPrintable(s.DynamicFile.lastError());
    EXPECT_EQ(s.GetSettingSS("a"), "old");
    ASSERT_EQ(s.DynamicFile.Close(), 2);
    EXPECT_EQ(dir_.read("e.dyn"), "a=old\r\n");
}

struct PageCase {
    const char* name;
    QString value;
    int result;
    QByteArray stored;   // the line in the file afterwards
};

class ValuesOutsideTheCodePage : public SettingsTest, public ::testing::WithParamInterface<PageCase> {
protected:
    // Windows-1252 whatever KORVALA_CODEPAGE says: the bytes of the cases are that page's.
    ValuesOutsideTheCodePage() { services_->codePage = page_.get(); }
    std::unique_ptr<platform::CodePage> page_ = platform::CodePage::byName(QStringLiteral("windows-1252"));
};

TEST_P(ValuesOutsideTheCodePage, AreRefusedNotStoredAsQuestionMarks)
{
    const PageCase& c = GetParam();
    const QString path = dir_.write("p.dyn", "Name=old\r\n");
    {
        TDynamicSettings s;
        ASSERT_EQ(s.SetFileSettings(path, 2), 1);
        EXPECT_EQ(s.SetSetting("Name", c.value), c.result) << c.name;
        if (c.result != 1) {
            EXPECT_TRUE(s.DynamicFile.lastError().contains("code page")) << qPrintable(s.DynamicFile.lastError());
        }
        ASSERT_EQ(s.DynamicFile.Close(), 2);
    }
    EXPECT_EQ(dir_.read("p.dyn"), c.stored) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValuesOutsideTheCodePage,
    ::testing::Values(PageCase{"Windows-1252 letters", QStringLiteral("Caf\u00e9 \u20ac"), 1, "Name=Caf\xE9 \x80\r\n"},
                      PageCase{"Polish letters", QStringLiteral("\u0141\u00f3d\u017a"), -1, "Name=old\r\n"},
                      PageCase{"Greek letter", QStringLiteral("\u03a9mega"), -1, "Name=old\r\n"},
                      PageCase{"outside the BMP", QStringLiteral("smile \U0001F600"), -1, "Name=old\r\n"}));

TEST_F(SettingsTest, UnicodeSettingsStillTakeAnyText)
{
    // The UTF-8 bytes, one character each, always fit the code page.
    const QString path = dir_.write("u.dyn", "");
    TDynamicSettings s;
    ASSERT_EQ(s.SetFileSettings(path, 2), 1);
    EXPECT_EQ(s.SetSettingUnicode("UserName.Unicode", QStringLiteral("\u0141\u00f3d\u017a")), 1);
    EXPECT_EQ(s.GetSettingUnicode("UserName.Unicode"), QStringLiteral("\u0141\u00f3d\u017a"));
}

TEST_F(SettingsTest, SymbolicLinkToASettingsFileStaysALink)
{
    const QString target = dir_.write("real/user.usr", "Name=Alice\r\nNotes=" + QByteArray(200, 'n') + "\r\n");
    const QString link = dir_.file("user.usr");
    ASSERT_EQ(::symlink("real/user.usr", QFile::encodeName(link).constData()), 0);
    {
        TDynamicSettings s;
        ASSERT_EQ(s.SetFileSettings(link, 2), 1);
        s.SetSetting("Name", "Bob");
        s.SetSetting("Notes", "");
        ASSERT_EQ(s.SaveSettings(), 1);
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testsupport::readFile(target), "Name=Bob\r\n");
    EXPECT_FALSE(dir_.exists("user.usr.tmp~"));
    EXPECT_FALSE(dir_.exists("real/user.usr.tmp~"));
    // An interrupted rewrite keeps its recovery copy beside the file itself,
    // where an opening by either name finds it.
    EXPECT_EQ(recoveryCopyPath(link), target + ".tmp~");
}

} // namespace
