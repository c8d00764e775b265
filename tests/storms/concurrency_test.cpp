// Saves that run at the same time: processes adding top-ten scores, two
// saves of one course, two monitors for one user. Each is started as a
// person would start it, all at once, and the files are checked afterwards.
#include "storm_programs.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace stormtest;

struct Started {
    std::unique_ptr<QProcess> process;
    int exitCode = -1;
    QString out, err;
};

// Starts every command before waiting for any.
std::vector<Started> runTogether(const QString& root, const QList<QPair<QString, QStringList>>& commands)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const auto vars = environmentFor(root);
    for (auto it = vars.cbegin(); it != vars.cend(); ++it)
        env.insert(it.key(), it.value());
    std::vector<Started> runs;
    for (const auto& [program, arguments] : commands) {
        Started s;
        s.process = std::make_unique<QProcess>();
        s.process->setProcessEnvironment(env);
        s.process->setWorkingDirectory(root);
        s.process->start(program, arguments);
        runs.push_back(std::move(s));
    }
    for (Started& s : runs) {
        s.process->waitForFinished(120000);
        s.exitCode = s.process->exitStatus() == QProcess::NormalExit ? s.process->exitCode() : -1;
        s.out = QString::fromUtf8(s.process->readAllStandardOutput());
        s.err = QString::fromUtf8(s.process->readAllStandardError());
    }
    return runs;
}

bool built()
{
    return QFileInfo(cli()).isExecutable() && QFileInfo(monitor()).isExecutable();
}

// Four processes add a score each to one list, at once, five times over:
// every score that a process reports stored is in the list exactly once, and
// a process that did not store its score says so.
TEST(Concurrency, FourProcessesAddTopTenScoresAtOnce)
{
    if (!built())
        GTEST_SKIP() << "programs not built";
    for (int round = 0; round < 5; ++round) {
        testsupport::TempDir dir;
        ASSERT_TRUE(copySample(dir.path()));
        QList<QPair<QString, QStringList>> commands;
        for (int p = 0; p < 4; ++p)
            commands.append({cli(), {QStringLiteral("topten"), QStringLiteral("add"), QStringLiteral("--root"), dir.path(),
                                     QStringLiteral("WORDTRIS"), QString::number(1000 + 10 * p), QStringLiteral("Player%1").arg(p)}});
        const std::vector<Started> runs = runTogether(dir.path(), commands);
        const testsupport::CliRun shown =
            run(cli(), dir.path(), {QStringLiteral("topten"), QStringLiteral("show"), QStringLiteral("--root"), dir.path(),
                                    QStringLiteral("WORDTRIS")});
        ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
        for (int p = 0; p < 4; ++p) {
            const QString row = QStringLiteral("\t%1\t").arg(1000 + 10 * p);
            const int times = int(shown.out.count(row));
            if (runs[size_t(p)].exitCode == 0)
                EXPECT_EQ(times, 1) << "round " << round << " player " << p << "\n" << shown.out.toStdString();
            else
                EXPECT_TRUE(times == 0 && runs[size_t(p)].err.contains(QStringLiteral("not stored")))
                    << "round " << round << " player " << p << ": " << runs[size_t(p)].err.toStdString();
        }
        // The highest score is first: the list was never mixed.
        EXPECT_TRUE(shown.out.contains(QStringLiteral("\n1\t1030\t")) || runs[3].exitCode != 0) << shown.out.toStdString();
    }
}

// Two saves of the same course file at once, twenty times: the file is
// always one of the two courses whole, and a save that did not write says so.
TEST(Concurrency, TwoSavesOfOneCourseNeverMix)
{
    if (!built())
        GTEST_SKIP() << "programs not built";
    testsupport::TempDir dir;
    ASSERT_TRUE(copySample(dir.path()));
    const QString lessons = dir.path() + QStringLiteral("/lessons/");
    const QByteArray english = testsupport::readFile(lessons + QStringLiteral("english.cnt"));
    const QByteArray german = testsupport::readFile(lessons + QStringLiteral("deutsch.cnt"));
    writeBytes(lessons + QStringLiteral("a.cnt"), english);
    writeBytes(lessons + QStringLiteral("b.cnt"), german);
    // The dump without its first line, which names the course by its file.
    const auto dumpOf = [&](const QString& file) {
        const QString out = run(cli(), dir.path(), {QStringLiteral("course"), QStringLiteral("dump"), file}).out;
        return out.mid(out.indexOf(u'\n') + 1);
    };
    const QString dumpA = dumpOf(lessons + QStringLiteral("a.cnt"));
    const QString dumpB = dumpOf(lessons + QStringLiteral("b.cnt"));
    ASSERT_NE(dumpA, dumpB);
    int refused = 0;
    for (int round = 0; round < 20; ++round) {
        const QString target = lessons + QStringLiteral("target.cnt");
        writeBytes(target, round % 2 ? english : german);
        const std::vector<Started> runs = runTogether(
            dir.path(), {{cli(), {QStringLiteral("course"), QStringLiteral("roundtrip"), lessons + QStringLiteral("a.cnt"), target}},
                         {cli(), {QStringLiteral("course"), QStringLiteral("roundtrip"), lessons + QStringLiteral("b.cnt"), target}}});
        const QString dump = dumpOf(target);
        EXPECT_TRUE(dump == dumpA || dump == dumpB) << "round " << round << ": the course is neither\n" << dump.toStdString();
        for (const Started& s : runs) {
            if (s.exitCode != 0) {
                ++refused;
                EXPECT_TRUE(s.err.contains(QStringLiteral("cannot write"))) << s.err.toStdString();
            }
        }
        EXPECT_FALSE(runs[0].exitCode != 0 && runs[1].exitCode != 0) << "round " << round << ": both refused";
        // No temporary file stays behind.
        EXPECT_EQ(QDir(lessons).entryList({QStringLiteral("target.cnt.*")}, QDir::Files), QStringList()) << round;
    }
    std::printf("refused saves: %d of 40\n", refused);
}

// A second monitor for a user that a running monitor holds: in the same
// desktop session it leaves the user to the first one and ends; in another
// session it cannot open the user and says so. The first one's files stay whole.
TEST(Concurrency, SecondMonitorForOneUserRefuses)
{
    if (!built())
        GTEST_SKIP() << "programs not built";
    testsupport::TempDir dir;
    ASSERT_TRUE(copySample(dir.path()));
    ASSERT_EQ(run(cli(), dir.path(), {QStringLiteral("user"), QStringLiteral("create"), QStringLiteral("--root"), dir.path(),
                                      QStringLiteral("Alpha")})
                  .exitCode,
              0);
    QString script;
    for (int i = 0; i < 50; ++i)
        script += QStringLiteral("type the quick brown fox jumps over the lazy dog \nwait 500\n");
    writeBytes(dir.path() + QStringLiteral("/keys.txt"), script.toUtf8());
    const auto session = [&](const QString& name) {
        const QString runtime = dir.path() + u'/' + name;
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const auto vars = environmentFor(dir.path());
        for (auto it = vars.cbegin(); it != vars.cend(); ++it)
            env.insert(it.key(), it.value());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(dir.path());
        process->start(monitor(), {QStringLiteral("--user"), QStringLiteral("Alpha"), QStringLiteral("--script"),
                                   QStringLiteral("keys.txt"), QStringLiteral("--root"), dir.path()});
        return process;
    };
    const auto userInUse = [&] {
        return run(cli(), dir.path(), {QStringLiteral("user"), QStringLiteral("show"), QStringLiteral("--root"), dir.path(),
                                       QStringLiteral("Alpha")})
            .out.contains(QStringLiteral("in use: yes"));
    };

    auto first = session(QStringLiteral("session-one"));
    bool held = false;
    for (int i = 0; i < 500 && !held; ++i) {
        held = userInUse();
        if (!held)
            QThread::msleep(20);
    }
    ASSERT_TRUE(held) << "the first monitor never held the user";

    // The same session: the first monitor is the one; the second ends.
    auto again = session(QStringLiteral("session-one"));
    EXPECT_TRUE(again->waitForFinished(30000));
    EXPECT_EQ(again->exitCode(), 0);

    // Another session: the user is refused with a message.
    auto other = session(QStringLiteral("session-two"));
    QString said;
    for (int i = 0; i < 500 && !said.contains(QStringLiteral("could not be opened")); ++i) {
        other->waitForReadyRead(20);
        said += QString::fromUtf8(other->readAllStandardOutput() + other->readAllStandardError());
    }
    EXPECT_TRUE(said.contains(QStringLiteral("The user file could not be opened"))) << said.toStdString();
    other->terminate();
    other->waitForFinished(30000);

    EXPECT_TRUE(userInUse());
    first->terminate();   // the monitor logs off and stores on a termination signal
    ASSERT_TRUE(first->waitForFinished(30000));
    EXPECT_EQ(first->exitCode(), 0) << first->readAllStandardError().toStdString();
    const testsupport::CliRun show = run(cli(), dir.path(), {QStringLiteral("user"), QStringLiteral("show"),
                                                             QStringLiteral("--root"), dir.path(), QStringLiteral("Alpha")});
    EXPECT_EQ(show.exitCode, 0) << show.err.toStdString();
    EXPECT_TRUE(show.out.contains(QStringLiteral("in use: no"))) << show.out.toStdString();
}

} // namespace
