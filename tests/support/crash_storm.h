#pragma once
// Crash storms: a save runs in a child process (one of our programs, started
// as a person would start it) and is killed with SIGKILL at a moment that the
// monotonic clock and a seed pick, spread over the time an unkilled save
// takes. After every kill each file the save touches must hold either its old
// content or its new one, never a mix, and what the next program reads of the
// folder must be what it reads of the old folder or of the new one.
//
// A storm measures an unkilled save first (its duration and the folder it
// leaves are the "new" side). Every fault names the kill's seed and delay;
// KORVALA_STORM_SEED and KORVALA_STORM_DELAY_US replay one kill, and
// KORVALA_STORM_KILLS changes how many kills a storm makes.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace testsupport {

// The files of a folder tree, by path relative to the folder.
using FolderState = QMap<QString, QByteArray>;
// With `contentOf`, only the files it names are read; the others are listed
// with empty content.
FolderState readFolder(const QString& folder, const std::function<bool(const QString&)>& contentOf = {});

// Whether a file name is one of the temporaries our writers make beside the
// file they replace (a kill may leave them; they are not the file).
bool isTemporaryName(const QString& relativePath);

struct StormSave {
    QString name;
    // Fills the empty folder with the files as they are before the save.
    std::function<void(const QString& folder)> prepare;
    QString program;
    std::function<QStringList(const QString& folder)> arguments;
    // Set for the save, which runs in the folder; a value "{folder}" stands
    // for the folder's absolute path.
    QMap<QString, QString> environment;
    // Which files the old-or-new rule covers; by default all but temporaries.
    std::function<bool(const QString& relativePath)> watched;
    // The bytes compared: masks what two equal saves write differently (a
    // time stamp). Identity by default.
    std::function<QByteArray(const QString& relativePath, const QByteArray& bytes)> normalize;
    // A save that writes a file in steps (a new user's settings file: first
    // its names, then everything) shows whole versions between the old and
    // the new one. This tells whether bytes are such a whole version; by
    // default only the old and the new content are.
    std::function<bool(const QString& relativePath, const QByteArray& bytes)> whole;
    // What the next program does on opening the folder after a kill (finish
    // or roll back an interrupted save), before the files are compared.
    std::function<void(const QString& folder)> reopen;
    // What the next program reads of the folder; after a kill it must be what
    // it reads of the old folder or of the saved one.
    std::function<QString(const QString& folder)> observe;
    // A reading after a kill that is neither the old nor the new one but
    // still right (a half-built pair that readers detect and do not use).
    std::function<bool(const QString& seen)> acceptable;
    // A further rule for the folder after a kill (such as the backup rule):
    // a fault, or empty.
    std::function<QString(const QString& folder, const FolderState& before)> rule;
};

struct StormOptions {
    int kills = 50;
    quint64 seed = 1;
};

struct StormReport {
    int kills = 0;       // rounds run
    int interrupted = 0; // rounds the signal ended before the save finished
    qint64 unkilledUs = 0;
    QStringList faults;  // each names its seed and delay
    QString summary() const;
};

// The options of a storm, with KORVALA_STORM_KILLS / _SEED applied.
StormOptions stormOptions(int kills, quint64 seed);

StormReport runStorm(const StormSave& save, const StormOptions& options);

// Starts `program` with `arguments` in `folder` and kills it with SIGKILL
// after `delayUs` microseconds of the monotonic clock (never when negative).
// Returns true when the program had finished (exit code in *exitCode).
bool runAndKill(const QString& program, const QStringList& arguments, const QString& folder,
                const QMap<QString, QString>& environment, qint64 delayUs, int* exitCode = nullptr,
                qint64* elapsedUs = nullptr);

} // namespace testsupport
