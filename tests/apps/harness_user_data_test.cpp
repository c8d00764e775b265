// A harness run previews; it never changes what the user keeps: the top-ten
// lists stay as they are. What the harness's settings dialog chooses is stored
// as the dialog's own OK stores it.
#include "programs.h"

#include <QDirIterator>
#include <QMap>
#include <gtest/gtest.h>

namespace {

using appstest::Install;

QStringList topTenFiles(const QString& root)
{
    QStringList found;
    QDirIterator it(root, {QStringLiteral("*.kvtopten")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

TEST(HarnessUserData, TheTopTenPageLeavesTheStoredListsAlone)
{
    Install setup;
    ASSERT_TRUE(setup.ok);
    ASSERT_TRUE(topTenFiles(setup.root.path()).isEmpty());
    const testsupport::CliRun r =
        setup.editor({"--result-page", "topten", "--result", "score=99999", "--result", "player=Zed"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The page did list the score, at the top, and took the name.
    EXPECT_TRUE(r.out.contains(QStringLiteral("top ten place=1"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("top ten 1: Zed | 99999"))) << r.out.toStdString();
    EXPECT_TRUE(topTenFiles(setup.root.path()).isEmpty()) << topTenFiles(setup.root.path()).join(' ').toStdString();
    EXPECT_TRUE(topTenFiles(setup.work.path()).isEmpty());
}

// The harness's settings dialog stores its choices in the editor's user
// file, as the dialog's own handlers do on the author's clicks.
TEST(HarnessUserData, SettingsChoicesAreStoredInTheUserFile)
{
    Install setup;
    ASSERT_TRUE(setup.ok);
    // "all" languages is stored as no editor language.
    const struct { QString layout; QString lang; QString storedLang; } cases[] = {
        {"German (QWERTZ)", "all", ""},
        {"French (AZERTY)", "English", "ENG"},
    };
    for (const auto& c : cases) {
        const testsupport::CliRun r = setup.editor(
            {"--select", "english.cnt:1.2", "--settings-layout", c.layout, "--settings-lang", c.lang, "--screenshot", "s.png"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        QMap<QString, QString> stored;
        for (const QString& line : QString::fromUtf8(setup.root.read(QStringLiteral("Coursewright.usr"))).split(QStringLiteral("\r\n")))
            stored.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
        EXPECT_EQ(stored.value(QStringLiteral("KeyboardLayout")), c.layout);
        EXPECT_EQ(stored.value(QStringLiteral("KeyboardAutoDetect")), QStringLiteral("0"));
        EXPECT_EQ(stored.value(QStringLiteral("EditorLang")), c.storedLang) << c.lang.toStdString();
    }
}

} // namespace
