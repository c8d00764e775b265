// Crash storms over every save of the programs: each kind of save is killed
// with SIGKILL at moments spread over its run (support/crash_storm.h), and
// after every kill its files must be the old ones or the new ones, and the
// next program must read the old state or the new one. ctest runs a short
// storm per kind (label "storm"); scripts/stress.sh runs long ones.
#include "storm_programs.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace stormtest;
using testsupport::FolderState;
using testsupport::StormSave;

constexpr int kKills = 50;

QStringList args(std::initializer_list<const char*> words)
{
    QStringList list;
    for (const char* w : words)
        list << QString::fromUtf8(w);
    return list;
}

void expectCalm(const StormSave& save, quint64 seed)
{
    if (!QFileInfo(save.program).isExecutable())
        GTEST_SKIP() << save.program.toStdString() << " not built";
    const testsupport::StormReport report = testsupport::runStorm(save, testsupport::stormOptions(kKills, seed));
    std::printf("%s: %s\n", qPrintable(save.name), qPrintable(report.summary()));
    EXPECT_TRUE(report.faults.isEmpty()) << report.faults.join(QStringLiteral("\n\n")).toStdString();
    EXPECT_GT(report.interrupted, 0) << "no kill landed inside the save";
}

// Runs a program in the folder as the preparation of a storm; a failure
// there stops the test.
void prepareWith(const QString& program, const QString& root, const QStringList& arguments)
{
    const testsupport::CliRun r = run(program, root, arguments);
    ASSERT_EQ(r.exitCode, 0) << arguments.join(u' ').toStdString() << ": " << r.err.toStdString();
}

bool inFolder(const QString& path, const char* folder) { return path.startsWith(QLatin1String(folder)); }

// --- The storm itself -------------------------------------------------------------

// A writer that rewrites a file in place, line by line, is caught; the same
// content written beside the file and renamed over it is not.
TEST(StormHelper, CatchesATornWriteAndPassesAnAtomicOne)
{
    const auto writer = [](const char* script) {
        StormSave save;
        save.name = QString::fromLatin1(script).left(20);
        save.program = QStringLiteral("/bin/sh");
        save.prepare = [](const QString& root) { writeBytes(root + QStringLiteral("/f.txt"), QByteArray(400, 'o')); };
        save.arguments = [script](const QString&) { return QStringList{QStringLiteral("-c"), QString::fromLatin1(script)}; };
        save.observe = [](const QString& root) { return QString::fromLatin1(testsupport::readFile(root + QStringLiteral("/f.txt"))); };
        return save;
    };
    const char* torn = "i=0; : > f.txt; while [ $i -lt 40 ]; do printf 'nnnnnnnnnn' >> f.txt; sleep 0.002; i=$((i+1)); done";
    const char* atomic =
        "i=0; : > f.tmp; while [ $i -lt 40 ]; do printf 'nnnnnnnnnn' >> f.tmp; sleep 0.002; i=$((i+1)); done; mv f.tmp f.txt";
    const testsupport::StormReport caught = testsupport::runStorm(writer(torn), {20, 1});
    EXPECT_GT(caught.faults.size(), 0) << caught.summary().toStdString();
    EXPECT_TRUE(caught.faults.value(0).contains(QStringLiteral("KORVALA_STORM_SEED="))) << caught.faults.value(0).toStdString();
    EXPECT_TRUE(caught.faults.join(u'\n').contains(QStringLiteral("f.txt is "))) << caught.faults.join(u'\n').toStdString();
    StormSave clean = writer(atomic);
    clean.watched = [](const QString& path) { return path == QLatin1String("f.txt"); };
    const testsupport::StormReport passed = testsupport::runStorm(clean, {20, 1});
    EXPECT_TRUE(passed.faults.isEmpty()) << passed.faults.join(u'\n').toStdString();
    EXPECT_GT(passed.interrupted, 0);
}

// --- Courses ---------------------------------------------------------------------

// The editor's Save All: a new drill in lesson 1.2, saved with the course's
// first backup. The backup is the course as it was, or missing; never the
// new course, never part of one.
TEST(Storm, CourseSaveAll)
{
    StormSave save;
    save.name = QStringLiteral("course Save All");
    save.program = editor();
    save.prepare = [](const QString& root) { ASSERT_TRUE(copySample(root)); };
    save.arguments = [](const QString&) {
        return args({"--select", "english.cnt:1.2", "--command", "New Drill", "--command", "Save All", "--answer", "yes"});
    };
    save.watched = [](const QString& path) {
        return inFolder(path, "lessons/english.cnt") && !testsupport::isTemporaryName(path);
    };
    save.normalize = [](const QString&, const QByteArray& bytes) { return withoutCourseStamp(bytes); };
    save.rule = [](const QString& root, const FolderState& before) -> QString {
        QFile backup(root + QStringLiteral("/lessons/english.cnt.bak"));
        if (backup.exists()
            && (!backup.open(QIODevice::ReadOnly)
                || withoutCourseStamp(backup.readAll()) != before.value(QStringLiteral("lessons/english.cnt"))))
            return QStringLiteral("the backup is not the course as it was");
        return {};
    };
    save.observe = [](const QString& root) {
        return withoutCourseStamp(seen(run(cli(), root, args({"course", "dump", "lessons/english.cnt"})), root).toLatin1());
    };
    save.environment = environmentFor(QStringLiteral("{folder}"));
    expectCalm(save, 1000);
}

// "course roundtrip" of another course over a course file that has a second
// hard link: the file is overwritten in place, so both names must show the
// old course or the new one.
TEST(Storm, HardLinkedCourseRoundtrip)
{
    StormSave save;
    save.name = QStringLiteral("hard-linked course");
    save.program = cli();
    save.prepare = [](const QString& root) {
        ASSERT_TRUE(copySample(root));
        const QString target = root + QStringLiteral("/lessons/english.cnt");
        ASSERT_EQ(::link(QFile::encodeName(target).constData(),
                         QFile::encodeName(root + QStringLiteral("/linked.cnt")).constData()),
                  0);
    };
    save.arguments = [](const QString&) { return args({"course", "roundtrip", "lessons/deutsch.cnt", "lessons/english.cnt"}); };
    save.environment = environmentFor(QStringLiteral("{folder}"));
    save.watched = [](const QString& path) { return path == QLatin1String("lessons/english.cnt") || path == QLatin1String("linked.cnt"); };
    save.normalize = [](const QString&, const QByteArray& bytes) { return withoutCourseStamp(bytes); };
    // The next program to open the course finishes an interrupted overwrite.
    // (a torn file is recovered when opened by the name it was written by).
    save.reopen = [](const QString& root) { run(cli(), root, args({"course", "dump", "lessons/english.cnt"})); };
    save.observe = [](const QString& root) {
        return withoutCourseStamp(
            seen(run(cli(), root, args({"course", "dump", "lessons/english.cnt"})), root).toLatin1()
            + seen(run(cli(), root, args({"course", "dump", "linked.cnt"})), root).toLatin1());
    };
    expectCalm(save, 2000);
}

// --- Settings -----------------------------------------------------------------------

// One value of a settings file changed; the file is long, so the rewrite
// takes a while. The next writer finishes an interrupted rewrite.
TEST(Storm, SettingsRewrite)
{
    StormSave save;
    save.name = QStringLiteral("settings rewrite");
    save.program = cli();
    save.prepare = [](const QString& root) {
        QByteArray bytes;
        for (int i = 0; i < 20000; ++i)
            bytes += "Value" + QByteArray::number(i) + "=" + QByteArray(40, char('a' + i % 26)) + "\r\n";
        bytes += "Kept=1\r\nChanged=old\r\n";
        writeBytes(root + QStringLiteral("/prefs.dyn"), bytes);
    };
    save.arguments = [](const QString&) { return args({"inspect", "settings", "prefs.dyn", "set", "Changed", "new value, longer than the old one"}); };
    save.environment = environmentFor(QStringLiteral("{folder}"));
    save.reopen = [](const QString& root) { run(cli(), root, args({"inspect", "settings", "prefs.dyn", "set", "Kept", "1"})); };
    save.observe = [](const QString& root) {
        return seen(run(cli(), root, args({"inspect", "settings", "prefs.dyn", "get", "Changed"})), root)
               + seen(run(cli(), root, args({"inspect", "settings", "prefs.dyn", "get", "Value19999"})), root);
    };
    expectCalm(save, 3000);
}

// --- Users -------------------------------------------------------------------------

// What the next program does on opening users: it settles an interrupted
// rename, and opening a user's settings file for writing finishes an
// interrupted rewrite of it (a reader would read the finished copy instead).
void reopenUsers(const QString& root, const QStringList& names)
{
    run(cli(), root, args({"user", "list", "--root", "."}));
    for (const QString& name : names) {
        const QString usr = QStringLiteral("Database/") + name + QStringLiteral(".usr");
        if (QFileInfo::exists(root + u'/' + usr))
            run(cli(), root, {QStringLiteral("inspect"), QStringLiteral("settings"), usr, QStringLiteral("set"),
                              QStringLiteral("UserName"), name});
    }
}

QString userState(const QString& root, const QStringList& names)
{
    QString text = seen(run(cli(), root, args({"user", "list", "--root", "."})), root);
    for (const QString& name : names) {
        text += seen(run(cli(), root, {QStringLiteral("user"), QStringLiteral("show"), QStringLiteral("--root"), QStringLiteral("."), name}), root);
        const QString dta = root + QStringLiteral("/Database/") + name + QStringLiteral(".DTA");
        if (QFileInfo::exists(dta))
            text += seen(run(cli(), root, {QStringLiteral("inspect"), QStringLiteral("dta"), dta}), root);
    }
    return text;
}

TEST(Storm, UserCreate)
{
    StormSave save;
    save.name = QStringLiteral("user create");
    save.program = cli();
    save.prepare = [](const QString& root) { ASSERT_TRUE(copySample(root)); };
    save.arguments = [](const QString&) { return args({"user", "create", "--root", ".", "Newbie"}); };
    save.environment = environmentFor(QStringLiteral("{folder}"));
    save.watched = [](const QString& path) {
        return inFolder(path, "Database/") && !testsupport::isTemporaryName(path) && !path.endsWith(QLatin1String(".log"));
    };
    // The settings file appears with the user's names, and is then saved
    // whole with everything else: never empty, never cut.
    save.whole = [](const QString& path, const QByteArray& bytes) {
        return path == QLatin1String("Database/Newbie.usr") && bytes.startsWith("UserName=Newbie\r\n") && bytes.endsWith("\r\n");
    };
    save.reopen = [](const QString& root) { reopenUsers(root, {QStringLiteral("Newbie")}); };
    // The user list, then a second creation of the same user: it succeeds
    // where there was none, and is refused where the first one stands.
    save.observe = [](const QString& root) {
        const QString list = seen(run(cli(), root, args({"user", "list", "--root", "."})), root);
        const testsupport::CliRun again = run(cli(), root, args({"user", "create", "--root", ".", "Newbie"}));
        return list + QStringLiteral("create again: exit %1\n").arg(again.exitCode)
               + seen(run(cli(), root, args({"user", "list", "--root", "."})), root);
    };
    expectCalm(save, 4000);
}

// Typing through the monitor gives a user a statistics file with difficult
// keys and a word ring, and a letter-pair file.
QString typingScript()
{
    QString script;
    for (int i = 0; i < 30; ++i)
        script += QStringLiteral("type the quick brown fox jumps over the lazy dog %1 \nwait 700\n").arg(i);
    return script;
}

void prepareTypist(const QString& root, const char* name)
{
    ASSERT_TRUE(copySample(root));
    prepareWith(cli(), root, {QStringLiteral("user"), QStringLiteral("create"), QStringLiteral("--root"), QStringLiteral("."),
                              QString::fromUtf8(name)});
    writeBytes(root + QStringLiteral("/keys.txt"), typingScript().toUtf8());
    prepareWith(monitor(), root, {QStringLiteral("--replay"), QStringLiteral("keys.txt"), QStringLiteral("--root"),
                                  QStringLiteral("."), QStringLiteral("--user"), QString::fromUtf8(name)});
    writeBytes(root + QStringLiteral("/Database/") + QString::fromUtf8(name) + QStringLiteral(".TT1"),
                                  "typed text");
}

TEST(Storm, UserRename)
{
    StormSave save;
    save.name = QStringLiteral("user rename");
    save.program = cli();
    save.prepare = [](const QString& root) { prepareTypist(root, "Alpha"); };
    save.arguments = [](const QString&) { return args({"user", "rename", "--root", ".", "Alpha", "Bravo"}); };
    save.environment = environmentFor(QStringLiteral("{folder}"));
    save.watched = [](const QString& path) {
        return inFolder(path, "Database/") && !testsupport::isTemporaryName(path) && !path.endsWith(QLatin1String(".log"));
    };
    // Every program that reads users first finishes or rolls back an
    // interrupted rename.
    save.reopen = [](const QString& root) { reopenUsers(root, {QStringLiteral("Alpha"), QStringLiteral("Bravo")}); };
    save.observe = [](const QString& root) { return userState(root, {QStringLiteral("Alpha"), QStringLiteral("Bravo")}); };
    expectCalm(save, 5000);
}

// The monitor's log-off stores the day's typing: settings, statistics and
// letter-pair files.
TEST(Storm, MonitorLogOffSave)
{
    StormSave save;
    save.name = QStringLiteral("monitor log-off save");
    save.program = monitor();
    save.prepare = [](const QString& root) { prepareTypist(root, "Alpha"); };
    save.arguments = [](const QString&) { return args({"--replay", "keys.txt", "--root", ".", "--user", "Alpha"}); };
    save.environment = environmentFor(QStringLiteral("{folder}"));
    save.watched = [](const QString& path) {
        return inFolder(path, "Database/") && !testsupport::isTemporaryName(path) && !path.endsWith(QLatin1String(".log"));
    };
    save.normalize = [](const QString& path, const QByteArray& bytes) {
        return path.endsWith(QLatin1String(".json")) ? withoutSaveTime(bytes) : bytes;
    };
    save.reopen = [](const QString& root) { reopenUsers(root, {QStringLiteral("Alpha")}); };
    save.observe = [](const QString& root) { return userState(root, {QStringLiteral("Alpha")}); };
    expectCalm(save, 6000);
}

// --- Results and scores ----------------------------------------------------------------

// A finished drill's result stored in the editor's user file.
TEST(Storm, ResultStore)
{
    StormSave save;
    save.name = QStringLiteral("result store");
    save.program = editor();
    save.prepare = [](const QString& root) {
        ASSERT_TRUE(copySample(root));
        // A first stored result makes the user file.
        prepareWith(editor(), root, args({"--line", "EVENT=TEXT;2;the quick brown fox jumps over the lazy dog", "--keys",
                                          "interval 1000\ntype the quick brown fox\nkey Escape", "--save-results"}));
    };
    save.arguments = [](const QString&) {
        return args({"--line", "EVENT=TEXT;2;the quick brown fox jumps over the lazy dog", "--keys",
                     "interval 1000\ntype the quick brown fox jumps\nkey Escape", "--save-results"});
    };
    save.environment = environmentFor(QStringLiteral("{folder}"));
    save.watched = [](const QString& path) { return path == QLatin1String("Coursewright.usr"); };
    save.reopen = [](const QString& root) {
        run(cli(), root, args({"inspect", "settings", "Coursewright.usr", "set", "UserName", "Coursewright"}));
    };
    save.observe = [](const QString& root) {
        return seen(run(cli(), root, args({"inspect", "results", "Coursewright.usr"})), root);
    };
    expectCalm(save, 7000);
}

TEST(Storm, TopTenAdd)
{
    StormSave save;
    save.name = QStringLiteral("top-ten add");
    save.program = cli();
    save.prepare = [](const QString& root) {
        ASSERT_TRUE(copySample(root));
        for (int score : {500, 400, 300})
            prepareWith(cli(), root, {QStringLiteral("topten"), QStringLiteral("add"), QStringLiteral("--root"), QStringLiteral("."),
                                      QStringLiteral("WORDTRIS"), QString::number(score), QStringLiteral("Early")});
    };
    save.arguments = [](const QString&) { return args({"topten", "add", "--root", ".", "WORDTRIS", "450", "Storm"}); };
    save.environment = environmentFor(QStringLiteral("{folder}"));
    save.watched = [](const QString& path) {
        return path.endsWith(QLatin1String(".kvtopten"), Qt::CaseInsensitive);
    };
    save.observe = [](const QString& root) {
        return seen(run(cli(), root, args({"topten", "show", "--root", ".", "WORDTRIS"})), root);
    };
    expectCalm(save, 8000);
}

// --- Review database -----------------------------------------------------------------------

// A build over a database made from fewer lessons: header, word file and
// their check record change together or not at all, as far as any reader
// can tell.
TEST(Storm, ReviewDatabaseBuild)
{
    StormSave save;
    save.name = QStringLiteral("review database build");
    save.program = cli();
    save.prepare = [](const QString& root) {
        ASSERT_TRUE(copySample(root));
        const QString course = root + QStringLiteral("/lessons/english.cnt");
        QFile file(course);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray full = file.readAll();
        file.close();
        // The first three lessons only.
        QByteArray shorter = full;
        qsizetype at = 0;
        for (int i = 0; i < 4 && at >= 0; ++i)
            at = shorter.indexOf("begin chapter", at + 1);
        ASSERT_GT(at, 0);
        shorter.truncate(shorter.lastIndexOf('\n', at) + 1);
        writeBytes(course, shorter);
        prepareWith(cli(), root, args({"wizard", "build", "--quiet", "lessons/english.cnt"}));
        writeBytes(course, full);
    };
    save.arguments = [](const QString&) { return args({"wizard", "build", "--quiet", "lessons/english.cnt"}); };
    save.environment = environmentFor(QStringLiteral("{folder}"));
    save.watched = [](const QString& path) {
        return inFolder(path, "lessons/english.") && !path.endsWith(QLatin1String(".cnt")) && !testsupport::isTemporaryName(path);
    };
    // A build killed between its renames leaves a pair that does not match
    // its check record: readers say so and use none of it.
    save.acceptable = [](const QString& seenNow) {
        const qsizetype words = seenNow.indexOf(QStringLiteral("exit "), 1);
        return seenNow.startsWith(QStringLiteral("exit 1\ncoursewright-cli: \"lessons/english.hdr\" and \"lessons/english.wzd\" do not match"))
               && words > 0 && seenNow.mid(words).startsWith(QStringLiteral("exit 1\n"));
    };
    save.observe = [](const QString& root) {
        return seen(run(cli(), root, args({"wizard", "dump", "lessons/english.hdr"})), root)
               + seen(run(cli(), root, args({"wizard", "words", "--root", ".", "--seed", "3", "lessons/english.cnt", "asdfjkl"})), root);
    };
    expectCalm(save, 9000);
}

} // namespace
