#pragma once
// The command table of coursewright-cli. Each group of subcommands lives in
// its own file and registers itself at start-up:
//
//   static const bool registered = cli::registerCommand(
//       {"inspect", "split"}, "SEPARATORS TEXT", "fields as SplitText cuts them", runSplit);
//
// A handler gets the arguments after the command words and returns the exit code.
#include "workspace/workspace.h"
#include <QStringList>
#include <QTextStream>
#include <functional>

namespace cli {

struct Io {
    QTextStream& out;
    QTextStream& err;
    workspace::Workspace& ws;   // what the program shares
};

using Handler = std::function<int(const QStringList& args, Io& io)>;

struct Command {
    QStringList words;   // e.g. {"inspect", "split"}
    QString usage;       // the arguments, e.g. "SEPARATORS TEXT"
    QString summary;
    Handler run;
};

bool registerCommand(const QStringList& words, const QString& usage, const QString& summary, Handler run);
const QList<Command>& commands();

// Small helpers for handlers.
// Removes "--name VALUE" from args; returns VALUE or `fallback` when absent.
QString takeOption(QStringList& args, const QString& name, const QString& fallback = {});
// Removes "--name" from args; returns whether it was there.
bool takeFlag(QStringList& args, const QString& name);
// Prints "usage: coursewright-cli WORDS USAGE" to err and returns 2.
int usageError(const Command& command, Io& io);
int usageError(const QStringList& words, Io& io);

} // namespace cli
