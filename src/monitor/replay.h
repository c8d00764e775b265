#pragma once
// Replaying a key script through the monitor's pipeline, as live capture
// would feed it: translation with the keyboard layout, the analysis, the
// letter pairs; with the script's own clock standing in for the system
// clock. At the end the user is logged off, which stores everything.
//
// A replay works in a workspace of its own (texts, settings, analyzer,
// difficult keys, user), on the OS services of the program that runs it,
// so that it shares nothing with that program but those services.
//
// `tallyhawk --replay SCRIPT [--root DIR] [--user NAME]` runs it and prints
// a summary. The break notices and training recommendations are checked
// after each burst as the live monitor checks them, and counted instead of
// shown; their stored bookkeeping values are updated the same way.
#include "monitor/monitor_analysis.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QTextStream;

namespace platform {
class KeyboardLayoutService;
struct Services;
}

namespace monitor {

struct ReplayOptions {
    QString scriptPath;      // the key script file
    QString script;          // the script itself, when no path is given
    QString root;            // the installation folder; empty: the program's
    QString user;            // the product user; empty: the login name
    // Translates the keys; empty: keymaps from xkb-data without a display
    // (the layout named by KORVALA_XKB_LAYOUT, else "us").
    platform::KeyboardLayoutService* layouts = nullptr;
};

struct PairTiming {
    QByteArray pair;
    qint64 averageMs = 0;    // time sum / count
    qint32 count = 0;
};

struct ReplaySummary {
    QString user;
    TMonitorCounters counters;
    int typedWords = 0;        // of the day the replay ended on
    int typedCharacters = 0;
    int typingSeconds = 0;
    int speed = 0;             // characters per minute of typing time
    QString difficultKeys;     // the five most difficult keys
    QList<PairTiming> slowestPairs;   // up to five, slowest first
    int pairCount = 0;
    QList<int> breakNotices;   // the text number of each break notice
    int recommendations = 0;   // times the recommendation window was asked for
};

// False with `error` when the script, the installation or the user cannot be
// used, or when something could not be stored at the end. `services` are
// the OS services to run with; the script's clock takes their clock's place.
bool runReplay(const ReplayOptions& options, const platform::Services& services, ReplaySummary* summary,
               QString* error);

QString formatReplaySummary(const ReplaySummary& summary);

// The "--replay" command: `args` are the arguments after "--replay"; it runs
// on `services`. Returns the exit code: 0 done, 1 failed, 2 wrong arguments.
int replayCommand(const QStringList& args, const platform::Services& services, QTextStream& out, QTextStream& err);

} // namespace monitor
