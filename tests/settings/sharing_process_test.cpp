// Sharing modes hold between processes, not only between objects.
#include "helper_process.h"
#include "settings_fixture.h"

#include "settings/dynamic_settings.h"

using namespace settings;
using settingstest::SettingsTest;

namespace {

TEST_F(SettingsTest, AUserFileHeldInModeTwoByAnotherProcessRefusesExclusiveOpening)
{
    const QString path = dir_.write("student.usr", "Name=Alice\r\n");
    QProcess holder;
    // The helper opens the file in mode 2 and reports "open 1". It holds the file until it reads a
    // newline.
    ASSERT_TRUE(settingstest::startHelper(holder, {"hold", path, "2"}));
    ASSERT_EQ(settingstest::readHelperLine(holder), "open 1");

    TDynamicSettings exclusive;
    // Exclusive mode -1 and deny-write mode -2 both fail while another process writes, and only
    // reader mode -3 succeeds.
    EXPECT_EQ(exclusive.SetFileSettings(path, -1), -1);
    TDynamicSettings denyWrite;
    EXPECT_EQ(denyWrite.SetFileSettings(path, -2), -1);
    TDynamicSettings reader;
    ASSERT_EQ(reader.SetFileSettings(path, -3), 1) << "reading while others write is allowed";
    EXPECT_EQ(reader.GetSettingSS("Name"), "Alice");
    reader.DynamicFile.Close();

    // The newline makes the helper close the file and print "closed 2". After it has exited, the
    // same object can open the file exclusively.
    holder.write("\n");
    EXPECT_EQ(settingstest::readHelperLine(holder), "closed 2");
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_EQ(exclusive.SetFileSettings(path, -1), 1) << "free again once the other process closed it";
}

} // namespace
