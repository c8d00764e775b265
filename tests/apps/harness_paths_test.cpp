// The editor's harness writes its pictures where a shell user expects them:
// relative names are the current folder's, not the installation's, and a
// keyboard layout is found by its name in the installation.
#include "programs.h"

#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using appstest::Install;

// Each case runs the editor with a relative output name; the picture must then load from the work
// folder and must not exist under the same name in the installation root.
TEST(HarnessPaths, RelativeOutputsLandInTheCurrentFolder)
{
    Install setup;
    ASSERT_TRUE(setup.ok);
    // The "--page-shots" case names "pages" as its folder and expects "pages/page1.png", so the
    // folder is made in the work folder before any run.
    ASSERT_TRUE(QDir(setup.work.path()).mkdir(QStringLiteral("pages")));
    const struct { QStringList args; QStringList files; } cases[] = {
        {{"--select", "english.cnt:1.2", "--screenshot", "shot.png"}, {"shot.png"}},
        {{"--select", "english.cnt:1.2", "--keyboard-window", "--keyboard-shot", "kbd.png", "--screenshot", "s2.png"},
         {"kbd.png", "s2.png"}},
        {{"--drill", "1.2.2", "--course", "english", "--shot", "drill.png"}, {"drill.png"}},
        {{"--result-page", "exercise", "--result-shot", "result.png"}, {"result.png"}},
        {{"--lesson", "1.2", "--course", "english", "--page-shots", "pages"}, {"pages/page1.png"}},
        {{"--render-graph", "graph.png", "--value", "a:10"}, {"graph.png"}},
        {{"--render-keyboard", "qwerty.kbd", "layout.png"}, {"layout.png"}},
    };
    for (const auto& c : cases) {
        const testsupport::CliRun r = setup.editor(c.args);
        const std::string what = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.exitCode, 0) << what << "\n" << r.err.toStdString();
        for (const QString& file : c.files) {
            // QImage is null both for a missing file and for one that is not a readable picture,
            // so this one check covers both.
            EXPECT_FALSE(QImage(setup.work.file(file)).isNull()) << what << ": " << file.toStdString();
            EXPECT_FALSE(QFileInfo::exists(setup.root.file(file))) << what << ": " << file.toStdString();
        }
    }
}

TEST(HarnessPaths, RenderKeyboardFindsALayoutByItsName)
{
    Install setup;
    ASSERT_TRUE(setup.ok);
    // A path that exists as given is read as given, even where the
    // keyboards folder has a layout of that name.
    ASSERT_TRUE(QFile::copy(setup.root.file(QStringLiteral("keyboards/german.kbd")), setup.work.file(QStringLiteral("qwerty.kbd"))));
    // "FRENCH.KBD" checks that the name is matched regardless of case, the absolute path is read
    // as it stands, "qwerty.kbd" (the copied German layout) must render exactly as German does,
    // and "missing.kbd" must fail with exit code 1.
    const struct { QString layout; int exitCode; QString sameAs; } cases[] = {
        {"french.kbd", 0, {}},
        {"FRENCH.KBD", 0, {}},
        {setup.root.file(QStringLiteral("keyboards/german.kbd")), 0, {}},
        {"qwerty.kbd", 0, setup.root.file(QStringLiteral("keyboards/german.kbd"))},
        {"missing.kbd", 1, {}},
    };
    for (const auto& c : cases) {
        const QString out = setup.work.file(QStringLiteral("k.png"));
        // Removing the previous case's picture keeps the existence check below from passing on a
        // stale file.
        QFile::remove(out);
        const testsupport::CliRun r = setup.editor({"--render-keyboard", c.layout, "k.png"});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.layout.toStdString() << "\n" << r.err.toStdString();
        // The picture must exist exactly when the run succeeded, so a failed lookup writes
        // nothing.
        EXPECT_EQ(QFileInfo::exists(out), c.exitCode == 0) << c.layout.toStdString();
        if (!c.sameAs.isEmpty()) {
            // The reference layout goes to a second file so the two renderings can be compared
            // pixel for pixel through QImage equality.
            ASSERT_EQ(setup.editor({"--render-keyboard", c.sameAs, "same.png"}).exitCode, 0);
            EXPECT_EQ(QImage(out), QImage(setup.work.file(QStringLiteral("same.png")))) << c.layout.toStdString();
        }
    }
}

} // namespace
