/*
 * Keeps the program-wide command table that other files fill through registerCommand during static
 * initialisation, and gives handlers helpers that take options and flags out of their arguments
 * and print a command's usage with exit 2.
 */
#include "command.h"

namespace cli {

namespace {
// A function-local static is built on first use, so registrations made from other files' static
// initialisers find it ready whatever their order.
QList<Command>& table()
{
    static QList<Command> t;
    return t;
}
} // namespace

bool registerCommand(const QStringList& words, const QString& usage, const QString& summary, Handler run)
{
    table().append({words, usage, summary, std::move(run)});
    return true;
}

const QList<Command>& commands() { return table(); }

QString takeOption(QStringList& args, const QString& name, const QString& fallback)
{
    const int i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.size())
        return fallback;
    const QString value = args.at(i + 1);
    args.remove(i, 2);
    return value;
}

bool takeFlag(QStringList& args, const QString& name) { return args.removeAll(name) > 0; }

int usageError(const Command& command, Io& io)
{
    io.err << "usage: coursewright-cli " << command.words.join(' ') << ' ' << command.usage << Qt::endl;
    return 2;
}

int usageError(const QStringList& words, Io& io)
{
    for (const Command& c : commands())
        if (c.words == words)
            return usageError(c, io);
    io.err << "usage: coursewright-cli " << words.join(' ') << Qt::endl;
    return 2;
}

} // namespace cli
