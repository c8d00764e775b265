// The editor from a shell: "--dump" prints what a page says, "--command"
// presses the editor's commands on the selected node, "--answer" answers
// their questions, and each command prints the state it left.
#include "programs.h"

#include <gtest/gtest.h>

namespace {

using appstest::Install;

QByteArray courseFile(const Install& setup) { return setup.root.read(QStringLiteral("lessons/english.cnt")); }

TEST(EditorHarness, DumpPrintsThePageWithoutAPicture)
{
    Install setup;
    ASSERT_TRUE(setup.ok);
    const struct { QString node; QStringList lines; } cases[] = {
        {"english.cnt:1.2",
         {"ExerciseDetails/ExerciseName ", "\"The keys F and J\"", "ExerciseDetails/ExcNewKeysList ", "\"fj\"",
          "control CourseTree ", "\"1.2 The keys F and J (3 min.)\""}},
        {"english.cnt:1.2.1", {"control CourseTree ", "KEYINTRO"}},
    };
    for (const auto& c : cases) {
        const testsupport::CliRun r = setup.editor({"--select", c.node, "--dump"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        for (const QString& part : c.lines)
            EXPECT_TRUE(r.out.contains(part)) << c.node.toStdString() << " lacks " << part.toStdString() << "\n"
                                              << r.out.toStdString();
    }
    EXPECT_TRUE(Install::filesIn(setup.work.path()).isEmpty());
}

TEST(EditorHarness, CommandsActOnTheSelectionAndSayWhatTheyDid)
{
    Install setup;
    ASSERT_TRUE(setup.ok);
    const QByteArray original = courseFile(setup);

    // Delete answered No leaves the drill where it was; No to saving at the end.
    testsupport::CliRun r = setup.editor({"--select", "english.cnt:1.2.3", "--command", "Delete", "--answer", "no",
                                          "--answer", "no"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("-> no"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("command Delete: done\nselected: english.cnt:1.2.3\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Loaded: 3 courses, 21 lessons, 67 exercises, 142 drills")))
        << r.out.toStdString();
    EXPECT_EQ(courseFile(setup), original);

    // New Drill on the exercise appends its fifth drill; Undo concerns drill
    // text only and is not offered; nothing is saved when the end's question is answered No.
    r = setup.editor({"--select", "english.cnt:1.2", "--command", "New Drill", "--command", "Undo", "--dump",
                      "--answer", "no"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("command New Drill: done\nselected: english.cnt:1.2.5\n")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("command Undo: not available here"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("English*"))) << r.out.toStdString();   // unsaved in the caption
    EXPECT_TRUE(r.out.contains(QStringLiteral("143 drills"))) << r.out.toStdString();
    EXPECT_EQ(courseFile(setup), original);

    // Delete answered Yes, then Save All (Yes to the course) writes the course file.
    r = setup.editor({"--select", "english.cnt:1.2.3", "--command", "Delete", "--answer", "yes", "--command",
                      "Save All", "--answer", "yes"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("command Save All: done\nselected: english.cnt:1.2.2\n")))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("status: Saved 1 course(s)"))) << r.out.toStdString();
    EXPECT_NE(courseFile(setup), original);
    const testsupport::CliRun after = setup.editor({"--select", "english.cnt:1.2", "--dump"});
    EXPECT_TRUE(after.out.contains(QStringLiteral("141 drills"))) << after.out.toStdString();

    // An unknown command is refused before anything runs.
    r = setup.editor({"--select", "english.cnt:1.2", "--command", "Explode"});
    EXPECT_EQ(r.exitCode, 2);
}

} // namespace
