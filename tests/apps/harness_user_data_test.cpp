// A harness run previews; it never changes what the user keeps: the top-ten
// lists stay as they are. What the harness's settings dialog chooses is stored
// as the dialog's own OK stores it.
#include "programs.h"

#include <QDirIterator>
#include <gtest/gtest.h>

namespace {

using appstest::Setup;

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
    Setup setup;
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

} // namespace
