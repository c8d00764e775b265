#pragma once
// "--help" anywhere on coursewright-cli's command line: the usage of what the
// words before it name, on standard output. It is never handed to a
// subcommand as one of its arguments.
#include <QStringList>
#include <QTextStream>

namespace cli {

// Whether the arguments ask for help ("--help" or "-h").
bool asksForHelp(const QStringList& args);

// Every command, with its arguments and what it does.
void printHelp(QTextStream& out);

// The help for the words before the help option: the one command they name,
// else every command they begin, else all of them.
void printHelpFor(const QStringList& args, QTextStream& out);

} // namespace cli
