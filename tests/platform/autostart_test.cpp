// The autostart entry that stands for a Run-key value.
#include "platform/autostart.h"

#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class AutostartTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;

private:
    testsupport::ScopedEnv configHome_{"XDG_CONFIG_HOME", dir.path().toUtf8()};
};

TEST_F(AutostartTest, SetWritesADesktopEntryAndRemoveDeletesIt)
{
    namespace autostart = platform::autostart;
    EXPECT_EQ(autostart::entryPath(QStringLiteral("Orbitonia")), dir.path() + QStringLiteral("/autostart/Orbitonia.desktop"));
    EXPECT_FALSE(autostart::isSet(QStringLiteral("Orbitonia")));
    EXPECT_TRUE(autostart::remove(QStringLiteral("Orbitonia")));   // nothing to remove is no failure

    ASSERT_TRUE(autostart::set(QStringLiteral("Orbitonia"), QStringLiteral("/opt/korvala/tally hawk"),
                               {QStringLiteral("/AUTOLOGON")}));
    EXPECT_TRUE(autostart::isSet(QStringLiteral("Orbitonia")));
    EXPECT_EQ(dir.read(QStringLiteral("autostart/Orbitonia.desktop")),
              QByteArray("[Desktop Entry]\nType=Application\nName=Orbitonia\n"
                         "Exec=\"/opt/korvala/tally hawk\" \"/AUTOLOGON\"\nX-GNOME-Autostart-enabled=true\n"));
    EXPECT_TRUE(autostart::remove(QStringLiteral("Orbitonia")));
    EXPECT_FALSE(autostart::isSet(QStringLiteral("Orbitonia")));
}

TEST_F(AutostartTest, ExecLinesAreQuoted)
{
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("/a b/x"), QStringLiteral("\"/a b/x\"")},
        {QStringLiteral("/x\"y"), QStringLiteral("\"/x\\\\\"y\"")},
        {QStringLiteral("/$HOME/`id`"), QStringLiteral("\"/\\\\$HOME/\\\\`id\\\\`\"")},
        {QStringLiteral("/100%"), QStringLiteral("\"/100%%\"")},
    };
    for (const auto& [program, line] : cases)
        EXPECT_EQ(platform::autostart::execLine(program, {}), line) << program.toStdString();
}

TEST_F(AutostartTest, UnusableNamesAndLineBreaksAreRefused)
{
    namespace autostart = platform::autostart;
    for (const QString name : {"", "../evil", "a/b", ".hidden"})
        EXPECT_FALSE(autostart::set(name, QStringLiteral("/bin/true"))) << name.toStdString();
    EXPECT_FALSE(autostart::set(QStringLiteral("X"), QStringLiteral("/bin/true\nExec=/bin/evil")));
    EXPECT_FALSE(autostart::isSet(QStringLiteral("X")));
}

} // namespace
