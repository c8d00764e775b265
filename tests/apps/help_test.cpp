// Every program and every subcommand of coursewright-cli answers --help with
// its usage on standard output and exit code 0, and never takes --help for
// one of its arguments (a file name, a course).
#include "programs.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using appstest::Install;

TEST(Help, EveryProgramAnswersOnStandardOutput)
{
    Install setup;
    ASSERT_TRUE(setup.ok);
    // The cases that put --help after other arguments check that it still wins and is not consumed
    // as the value of the option before it.
    const struct { QString program; QStringList args; QStringList says; } cases[] = {
        {appstest::coursewright(), {"--help"},
         {"--screenshot", "--drill", "--lesson", "--command", "--dump", "--answer", "--render-graph", "--render-keyboard",
          "--builder"}},
        {appstest::coursewright(), {"--select", "english.cnt:1.2", "--help"}, {"--command"}},
        {appstest::coursewright(), {"--render-graph", "g.png", "--help"}, {"--render-graph"}},
        {appstest::coursewrightCli(), {"--help"}, {"usage: coursewright-cli", "verify"}},
        {appstest::coursewrightCli(), {"-h"}, {"usage: coursewright-cli"}},
        {appstest::tallyhawk(), {"--help"}, {"usage: tallyhawk", "--replay", "--screenshot"}},
        {appstest::tallyhawk(), {"--user", "ann", "--help"}, {"usage: tallyhawk"}},
    };
    for (const auto& c : cases) {
        const testsupport::CliRun r = setup.run(c.program, c.args);
        // The failure label is the program's file name, without its folder, followed by the
        // arguments.
        const std::string what = (c.program.section(u'/', -1) + u' ' + c.args.join(u' ')).toStdString();
        EXPECT_EQ(r.exitCode, 0) << what << "\n" << r.err.toStdString();
        for (const QString& word : c.says)
            EXPECT_TRUE(r.out.contains(word)) << what << " lacks " << word.toStdString() << "\n" << r.out.toStdString();
    }
    // An empty work folder shows that no run wrote output, for example "g.png" for the
    // --render-graph case.
    EXPECT_TRUE(Install::filesIn(setup.work.path()).isEmpty()) << Install::filesIn(setup.work.path()).join(' ').toStdString();
}

// The command words of each line of the command list ("  wizard words --seed N ...").
QList<QStringList> cliCommands(const QString& help)
{
    // Only lines indented by exactly two spaces count as commands; deeper lines are skipped.
    // Leading tokens are kept up to the first one that is not a lowercase word, so "  wizard words
    // --seed N" gives ["wizard", "words"]. Double spaces after trimming produce empty tokens,
    // which also end the command.
    QList<QStringList> commands;
    static const QRegularExpression word(QStringLiteral("^[a-z][a-z0-9-]*$"));
    for (const QString& line : help.split(u'\n')) {
        if (!line.startsWith(QLatin1String("  ")) || line.startsWith(QLatin1String("   ")))
            continue;
        QStringList words;
        for (const QString& token : line.trimmed().split(u' ')) {
            if (!word.match(token).hasMatch())
                break;
            words << token;
        }
        if (!words.isEmpty())
            commands << words;
    }
    return commands;
}

TEST(Help, EveryCliSubcommandAnswersItsOwnUsage)
{
    Install setup;
    ASSERT_TRUE(setup.ok);
    const testsupport::CliRun list = setup.run(appstest::coursewrightCli(), {"--help"});
    ASSERT_EQ(list.exitCode, 0);
    const QList<QStringList> commands = cliCommands(list.out);
    // Requiring at least 20 commands keeps the loop from passing with nothing to check if the
    // list's layout stops matching the parser.
    ASSERT_GE(commands.size(), 20) << list.out.toStdString();
    for (const QStringList& words : commands) {
        const testsupport::CliRun r = setup.run(appstest::coursewrightCli(), words + QStringList{"--help"});
        const std::string what = words.join(u' ').toStdString();
        EXPECT_EQ(r.exitCode, 0) << what << "\n" << r.err.toStdString();
        // The usage must start with the command's first word, so a subcommand that falls back to
        // the general usage text fails here.
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: coursewright-cli ") + words.first())) << what << "\n"
                                                                                                  << r.out.toStdString();
        // An empty standard error shows that no subcommand treated --help as a missing or bad
        // argument.
        EXPECT_TRUE(r.err.isEmpty()) << what << "\n" << r.err.toStdString();
    }
    // The case of the report: "verify" with --help named no course.
    const testsupport::CliRun verify = setup.run(appstest::coursewrightCli(), {"verify", "--help"});
    EXPECT_FALSE(verify.out.contains(QStringLiteral("no course")) || verify.err.contains(QStringLiteral("no course")));
    // A group's words alone list the group's commands.
    const testsupport::CliRun wizard = setup.run(appstest::coursewrightCli(), {"wizard", "--help"});
    EXPECT_EQ(wizard.exitCode, 0);
    EXPECT_TRUE(wizard.out.contains(QStringLiteral("wizard words")) && wizard.out.contains(QStringLiteral("wizard keyseq")))
        << wizard.out.toStdString();
    // The two leading spaces match a command line of the full list, so a top-level command must
    // not appear in the wizard group's listing.
    EXPECT_FALSE(wizard.out.contains(QStringLiteral("  verify"))) << wizard.out.toStdString();
    // Nothing was written under the name "--help" or any other.
    EXPECT_TRUE(Install::filesIn(setup.work.path()).isEmpty()) << Install::filesIn(setup.work.path()).join(' ').toStdString();
}

} // namespace
