// coursewright-cli typed-text dump: the typed-text record of a typing-test
// result, pair by pair, for checking what a test wrote for the report.
#include "command.h"

#include "typing_data/typed_text.h"

namespace {

// Loads a typing test's typed-text record and prints its layout, its header values and every
// model/typed word pair, one numbered line each. runDump classifies each pair, and shown quotes
// the words so that control characters stay visible. A record holding fewer whole pairs than it
// declares is printed in full and then reported with exit code 1.
const QStringList kDumpWords = {QStringLiteral("typed-text"), QStringLiteral("dump")};

// Words may hold control characters (#11, CR); they are shown as escapes.
QString shown(const QString& word)
{
    QString out;
    for (QChar c : word) {
        // Quote and backslash get a backslash in front; other characters below 0x20 become \xNN,
        // so CR prints as \x0d and #11 as \x0b.
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + QString(c);
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return QLatin1Char('"') + out + QLatin1Char('"');
}

int runDump(const QStringList& args, cli::Io& io)
{
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--")))
        return cli::usageError(kDumpWords, io);
    typing_data::TTypedText text;
    const typing_data::TypedTextReadOutcome r = text.Load(args.first());
    if (r.status != 1) {
        io.err << "coursewright-cli: cannot open \"" << args.first() << "\" (status " << r.status << ")" << Qt::endl;
        return 1;
    }
    QStringList header;
    for (qint32 v : r.header)
        header << QString::number(v);
    io.out << "layout=" << (r.layout == typing_data::TypedTextLayout::Older ? "older" : "current")
           << " header=" << header.join(QLatin1Char(',')) << " pairs=" << text.Pairs().size() << '\n';
    int n = 0;
    for (const typing_data::TypedWordPair& p : text.Pairs()) {
        io.out << ++n << ' ';
        // The tests run in this order: line break, empty model (repeated), empty typed word
        // (skipped), the equal-word marker, and otherwise a plain pair. A pair with both words
        // empty therefore shows as repeated unless isLineBreak matches it.
        if (typing_data::TTypedText::isLineBreak(p))
            io.out << "line break\n";
        else if (p.model.isEmpty())
            io.out << "repeated typed=" << shown(p.typed) << '\n';
        else if (p.typed.isEmpty())
            io.out << "skipped model=" << shown(p.model) << '\n';
        else if (p.typed == typing_data::TTypedText::kEqualWord)
            io.out << "equal model=" << shown(p.model) << '\n';
        else
            io.out << "word model=" << shown(p.model) << " typed=" << shown(p.typed) << '\n';
    }
    // All whole pairs are printed before the damage is reported.
    if (!r.complete) {
        io.err << "coursewright-cli: \"" << args.first() << "\" is damaged: " << r.declaredPairs
               << " pairs declared, " << text.Pairs().size() << " read whole" << Qt::endl;
        return 1;
    }
    return 0;
}

const bool registered = cli::registerCommand(kDumpWords, QStringLiteral("FILE"),
                                             QStringLiteral("the model and typed words of a typing test's typed-text record"),
                                             runDump);

} // namespace
