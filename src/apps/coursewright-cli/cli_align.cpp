// coursewright-cli inspect align MODEL TYPED: how the typing analyzer scores a
// typed word against its model word. Prints the error percentage and the
// typed word as aligned, with ¤ where a character was left out.
#include "command.h"

#include "analyzer/error_finder.h"

namespace {

int runAlign(const QStringList& args, cli::Io& io)
{
    if (args.size() != 2)
        return cli::usageError({"inspect", "align"}, io);
    analyzer::TErrorFinder finder;
    const int percentage = finder.Analyze(args.at(0), args.at(1));
    io.out << percentage << '\n' << finder.CompStr << '\n';
    return 0;
}

const bool registered = cli::registerCommand({"inspect", "align"}, "MODEL TYPED",
                                             "error percentage of a typed word and its alignment with the model word",
                                             runAlign);

} // namespace
