/*
 * Builds the help output from the command registry: asksForHelp spots the option, printHelp lists
 * every command sorted by its words, and printHelpFor narrows the list to the longest command
 * named by the words before the first option, or else to the commands those words begin.
 */
#include "cli_help.h"

#include "command.h"

#include <algorithm>

namespace cli {

namespace {

bool isHelp(const QString& arg) { return arg == QLatin1String("--help") || arg == QLatin1String("-h"); }

void printCommands(const QList<Command>& chosen, QTextStream& out)
{
    QList<Command> sorted = chosen;
    // QStringList compares word by word, so "course aicc" sorts before "course dump", and both
    // before "inspect kbd".
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.words < b.words; });
    for (const Command& c : sorted)
        out << "  " << c.words.join(' ') << ' ' << c.usage << "\n      " << c.summary << '\n';
}

} // namespace

bool asksForHelp(const QStringList& args) { return std::any_of(args.begin(), args.end(), isHelp); }

void printHelp(QTextStream& out)
{
    out << "usage: coursewright-cli COMMAND [ARGUMENTS]\n"
           "       coursewright-cli [COMMAND] --help\n\ncommands:\n";
    printCommands(commands(), out);
}

void printHelpFor(const QStringList& args, QTextStream& out)
{
    QStringList words;
    for (const QString& arg : args) {
        // Only the words before the first option count: "course dump --help" gives the words
        // course and dump.
        if (isHelp(arg) || arg.startsWith(u'-'))
            break;
        words << arg;
    }
    // The longest command the words begin with, as the command line finds it.
    const Command* named = nullptr;
    for (const Command& c : commands())
        if (words.mid(0, c.words.size()) == c.words && (!named || c.words.size() > named->words.size()))
            named = &c;
    if (named) {
        out << "usage: coursewright-cli " << named->words.join(' ') << ' ' << named->usage << "\n  "
            << named->summary << '\n';
        return;
    }
    QList<Command> begun;
    // No words means no partial match, so a bare --help falls through to the full list.
    for (const Command& c : commands())
        if (!words.isEmpty() && c.words.mid(0, words.size()) == words)
            begun << c;
    if (begun.isEmpty()) {
        printHelp(out);
        return;
    }
    out << "usage: coursewright-cli " << words.join(' ') << " SUBCOMMAND [ARGUMENTS]\n\ncommands:\n";
    printCommands(begun, out);
}

} // namespace cli
