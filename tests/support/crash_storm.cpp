/*
 * Checks that a save program, killed at a random moment, leaves each watched file as it was before
 * the save or as a full save leaves it. runStorm prepares a pristine folder and records two
 * reference states: the untouched folder and the folder after an unkilled save. It then repeatedly
 * copies the pristine folder, runs the save through runAndKill with a SIGKILL at a seeded delay,
 * and compares every watched file with both states. readFolder turns a tree into a map from
 * relative path to bytes. The optional hooks of StormSave narrow which files count and what else
 * is accepted, and each fault names the seed and delay that replay it.
 */
#include "support/crash_storm.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

namespace {

// Monotonic time in microseconds, so durations and deadlines are unaffected by changes to the wall
// clock.
qint64 nowUs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

void sleepUntilUs(qint64 deadline)
{
    timespec ts {};
    ts.tv_sec = time_t(deadline / 1000000);
    ts.tv_nsec = long(deadline % 1000000) * 1000;
    // The deadline is absolute on the same clock as nowUs, so a sleep interrupted by a signal
    // resumes toward the same moment instead of waiting longer.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
    }
}

// A copy that keeps symbolic and hard links as they are, which the tree
// copier of the tests does not.
bool copyExactly(const QString& from, const QString& to)
{
    int code = -1;
    // The trailing "/." copies the folder's entries, hidden ones included, into `to`. A delay of
    // -1 means cp is never killed, and the copy succeeds only when cp exits with 0.
    return runAndKill(QStringLiteral("/bin/cp"), {QStringLiteral("-a"), from + QStringLiteral("/."), to}, from, {}, -1,
                      &code)
           && code == 0;
}

qint64 envNumber(const char* name, qint64 fallback)
{
    bool ok = false;
    // An unset variable or one that is not a whole number keeps the fallback, e.g.
    // KORVALA_STORM_KILLS=abc keeps the given count.
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

// A third of the kills anywhere in the run (start-up included), the rest in
// its later part, where the writing happens.
qint64 killDelayUs(quint64 seed, qint64 unkilledUs)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // The first draw picks the branch. One value in three puts the kill anywhere from 0 to 1.05
    // times the unkilled duration, where a late kill may find the save already finished; otherwise
    // it falls between 0.55 and 1.05 times. For a 200 ms save, the later branch kills between 110
    // and 210 ms.
    const double where = random() % 3 == 0 ? 1.05 * unit(random) : 0.55 + 0.5 * unit(random);
    return qint64(where * double(unkilledUs));
}

QString describe(const QByteArray* bytes)
{
    // Null stands for a file that does not exist in that state.
    if (!bytes)
        return QStringLiteral("absent");
    return QStringLiteral("%1 bytes").arg(bytes->size());
}

} // namespace

FolderState readFolder(const QString& folder, const std::function<bool(const QString&)>& contentOf)
{
    FolderState state;
    // Hidden and system files are included so that leftover temporary files are seen; only files
    // are listed, so an empty folder leaves no entry.
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(folder).relativeFilePath(path);
        const QFileInfo info(path);
        // A symbolic link is recorded by its target, not followed, so a changed or replaced link
        // shows up as a changed entry.
        if (info.isSymLink()) {
            state.insert(relative, "symlink -> " + QFile::encodeName(info.symLinkTarget()));
            continue;
        }
        // A file the filter rejects keeps an entry with empty content, so its presence is still
        // known without reading it.
        if (contentOf && !contentOf(relative)) {
            state.insert(relative, QByteArray());
            continue;
        }
        QFile file(path);
        state.insert(relative, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>"));
    }
    return state;
}

bool isTemporaryName(const QString& relativePath)
{
    // ".korvala-new" (and its unique forms), a settings recovery copy
    // ".tmp~", and the six-character suffixes of QSaveFile / QTemporaryFile.
    static const QRegularExpression temporary(
        QStringLiteral(R"(\.korvala-new(\.[A-Za-z0-9]+)?$|\.tmp~$|\.[A-Za-z0-9]{6}$)"));
    // The match is anchored at the end of the path, and any six-letter-or-digit extension counts,
    // so a name like "notes.backup" is treated as temporary too.
    return temporary.match(relativePath).hasMatch();
}

QString StormReport::summary() const
{
    return QStringLiteral("%1 kills (%2 interrupted the save), unkilled save %3 ms, %4 faults")
        .arg(kills)
        .arg(interrupted)
        .arg(double(unkilledUs) / 1000.0, 0, 'f', 1)
        .arg(faults.size());
}

StormOptions stormOptions(int kills, quint64 seed)
{
    StormOptions options;
    // Environment variables override the test's kill count and seed, so a reported round can be
    // replayed without changing the test.
    options.kills = int(envNumber("KORVALA_STORM_KILLS", kills));
    options.seed = quint64(envNumber("KORVALA_STORM_SEED", qint64(seed)));
    return options;
}

bool runAndKill(const QString& program, const QStringList& arguments, const QString& folder,
                const QMap<QString, QString>& environment, qint64 delayUs, int* exitCode, qint64* elapsedUs)
{
    // Everything the child needs is made before the fork.
    std::vector<QByteArray> argBytes;
    argBytes.push_back(QFile::encodeName(program));
    for (const QString& a : arguments)
        argBytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<QByteArray> envBytes;
    // Inherited variables whose name appears in `environment` are dropped here and added again
    // below with the new value.
    for (char** e = environ; *e; ++e) {
        const QByteArray entry(*e);
        const QString name = QString::fromLocal8Bit(entry.left(entry.indexOf('=')));
        if (!environment.contains(name))
            envBytes.push_back(entry);
    }
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        envBytes.push_back((it.key() + u'=' + it.value()).toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& e : envBytes)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const QByteArray dir = QFile::encodeName(folder);

    const qint64 start = nowUs();
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // The child's standard streams go to /dev/null, so its output never mixes with the test's.
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
        }
        // Exit codes 126, for a folder it cannot enter, and 127, for a failed exec, come back as
        // ordinary exit codes, so the caller sees a failed run rather than a kill.
        if (chdir(dir.constData()) != 0)
            _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    if (delayUs >= 0) {
        sleepUntilUs(start + delayUs);
        // A child that already ended by the deadline is collected without a kill and counts by its
        // own exit.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            if (elapsedUs)
                *elapsedUs = nowUs() - start;
            if (exitCode)
                *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return WIFEXITED(status);
        }
        ::kill(pid, SIGKILL);
    }
    // After SIGKILL the status is a signal, not an exit, so the result is false and exitCode is
    // -1.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (elapsedUs)
        *elapsedUs = nowUs() - start;
    if (exitCode)
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return WIFEXITED(status);
}

StormReport runStorm(const StormSave& save, const StormOptions& options)
{
    StormReport report;
    QTemporaryDir base;
    // Each call wipes and recreates one subfolder of the temporary base, so a reused name such as
    // "round" always starts empty.
    const auto fresh = [&](const QString& name) {
        const QString folder = base.path() + u'/' + name;
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        return folder;
    };
    // Without a watched hook, every file except the temporary-looking ones counts.
    const auto watched = [&](const QString& path) { return save.watched ? save.watched(path) : !isTemporaryName(path); };
    const auto normal = [&](const QString& path, const QByteArray& bytes) {
        return save.normalize ? save.normalize(path, bytes) : bytes;
    };
    const auto watchedOf = [&](const FolderState& all) {
        FolderState state;
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (watched(it.key()))
                state.insert(it.key(), normal(it.key(), it.value()));
        return state;
    };
    // Unwatched files are filtered twice: readFolder skips their contents, and watchedOf drops
    // their entries and normalizes the rest.
    const auto filesOf = [&](const QString& folder) { return watchedOf(readFolder(folder, watched)); };
    // A killed program cannot remove its temporary folders: they go into the
    // storm's own folder, which goes at the end, never into the machine's /tmp.
    const QString childTemp = fresh(QStringLiteral("tmp"));
    const auto runSave = [&](const QString& folder, qint64 delayUs, int* code, qint64* elapsed) {
        QMap<QString, QString> environment = save.environment;
        if (!environment.contains(QStringLiteral("TMPDIR")))
            environment.insert(QStringLiteral("TMPDIR"), childTemp);
        // A value of exactly "{folder}" becomes the folder of this run, so each round can point,
        // for instance, its home at its own copy.
        for (QString& value : environment)
            if (value == QLatin1String("{folder}"))
                value = folder;
        return runAndKill(save.program, save.arguments(folder), folder, environment, delayUs, code, elapsed);
    };

    const QString pristine = fresh(QStringLiteral("pristine"));
    save.prepare(pristine);
    // The old side, as the next program finds it (reopening an untouched
    // folder must change nothing that counts).
    const QString untouched = fresh(QStringLiteral("untouched"));
    copyExactly(pristine, untouched);
    if (save.reopen)
        save.reopen(untouched);
    const FolderState before = filesOf(untouched);

    // The new side: an unkilled save, run twice so that the measured one
    // starts warm.
    FolderState after;
    QString savedFolder;
    for (int i = 0; i < 2; ++i) {
        savedFolder = fresh(QStringLiteral("saved"));
        if (!copyExactly(pristine, savedFolder)) {
            report.faults << QStringLiteral("%1: cannot copy the starting folder").arg(save.name);
            return report;
        }
        int code = -1;
        // unkilledUs keeps the time of the second, warm run, which killDelayUs scales the kill
        // points by.
        if (!runSave(savedFolder, -1, &code, &report.unkilledUs) || code != 0) {
            report.faults << QStringLiteral("%1: the unkilled save failed (exit %2)").arg(save.name).arg(code);
            return report;
        }
    }
    if (save.reopen)
        save.reopen(savedFolder);
    after = filesOf(savedFolder);
    if (after == before)
        report.faults << QStringLiteral("%1: the save changed nothing, so the storm would prove nothing").arg(save.name);
    QString seenBefore, seenAfter;
    // What the next program reads of each reference side; a folder in between must read as one of
    // them, or as an accepted reading.
    if (save.observe) {
        seenAfter = save.observe(savedFolder);
        seenBefore = save.observe(untouched);
    }

    // A fixed delay from the environment replaces the random one in every round, for replaying one
    // reported kill point.
    const qint64 forcedDelay = envNumber("KORVALA_STORM_DELAY_US", -1);
    for (int round = 0; round < options.kills; ++round) {
        // Round seeds count up from the base seed, so the seed in a fault message reproduces that
        // round alone.
        const quint64 seed = options.seed + quint64(round);
        const qint64 delay = forcedDelay >= 0 ? forcedDelay : killDelayUs(seed, report.unkilledUs);
        const QString folder = fresh(QStringLiteral("round"));
        if (!copyExactly(pristine, folder)) {
            report.faults << QStringLiteral("%1: cannot copy the starting folder").arg(save.name);
            break;
        }
        int code = -1;
        // False when the kill landed before the save ended.
        const bool finished = runSave(folder, delay, &code, nullptr);
        ++report.kills;
        if (!finished)
            ++report.interrupted;
        const QString replay = QStringLiteral("%1 (KORVALA_STORM_SEED=%2 KORVALA_STORM_DELAY_US=%3): ")
                                   .arg(save.name)
                                   .arg(seed)
                                   .arg(delay);
        QStringList faults;
        if (finished && code != 0)
            faults << QStringLiteral("the save ended with exit code %1").arg(code);
        if (save.reopen)
            save.reopen(folder);
        const FolderState all = readFolder(folder, watched);
        const QStringList nowAll = all.keys();
        const FolderState now = watchedOf(all);
        // The union of the paths of all three states, so a file that vanished is checked as well
        // as one that appeared.
        QStringList paths = before.keys() + after.keys() + now.keys();
        paths.removeDuplicates();
        for (const QString& path : std::as_const(paths)) {
            const auto find = [&](const FolderState& state) -> const QByteArray* {
                const auto it = state.constFind(path);
                return it == state.cend() ? nullptr : &it.value();
            };
            const QByteArray* has = find(now);
            const QByteArray* old = find(before);
            const QByteArray* saved = find(after);
            // Two absent files count as the same, and an absent file never equals a present one,
            // even an empty one.
            const auto same = [](const QByteArray* a, const QByteArray* b) { return (!a && !b) || (a && b && *a == *b); };
            // After a kill, a file the whole hook accepts as complete on its own is also allowed.
            const bool between = !finished && has && save.whole && save.whole(path, *has);
            // A save that exited with 0 must give exactly the new state. After a kill or a nonzero
            // exit, each file may be the old one, the new one or an accepted whole one, so a file
            // absent before and present after may be missing or complete, but not partial.
            if (finished && code == 0 ? !same(has, saved) : !same(has, old) && !same(has, saved) && !between)
                faults << QStringLiteral("%1 is %2, neither the old file (%3) nor the new one (%4)")
                              .arg(path, describe(has), describe(old), describe(saved));
        }
        if (save.rule) {
            const QString broken = save.rule(folder, before);
            if (!broken.isEmpty())
                faults << broken;
        }
        // A folder that is exactly the old or the new one, with no recovery
        // copy that a reader would act on, reads as that one: the next
        // program's reading is needed only for the folders in between.
        const bool exact = now == before || now == after;
        // Recovery copies are looked for among all files, watched or not, since the default filter
        // hides them from `now`.
        const bool recoveryLeft = std::any_of(nowAll.cbegin(), nowAll.cend(), [&](const QString& path) {
            return path.endsWith(QLatin1String(".korvala-new")) || path.endsWith(QLatin1String(".tmp~"));
        });
        if (save.observe && (!exact || recoveryLeft)) {
            const QString seen = save.observe(folder);
            if (seen != seenBefore && seen != seenAfter && !(save.acceptable && save.acceptable(seen)))
                faults << QStringLiteral("the next program reads\n%1\ninstead of the old\n%2\nor the new\n%3")
                              .arg(seen, seenBefore, seenAfter);
        }
        for (const QString& fault : std::as_const(faults))
            report.faults << replay + fault;
        // The storm stops once more than 20 faults have gathered, checked only after a round that
        // added some.
        if (!faults.isEmpty() && report.faults.size() > 20)
            break;   // enough to go on
    }
    return report;
}

} // namespace testsupport
