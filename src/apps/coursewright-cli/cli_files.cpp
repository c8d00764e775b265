// coursewright-cli inspect split / inspect header: the field splitter and the
// "$" header of a file exactly as the programs see them.
#include "command.h"

#include "fileio/line_fields.h"
#include "fileio/stream_file.h"

namespace {

using fileio::TStreamFile;

// inspect split SEPARATORS TEXT: the command line gives the separators first, while SplitText
// takes the text first and the separators second.
int runSplit(const QStringList& args, cli::Io& io)
{
    if (args.size() != 2)
        return cli::usageError({QStringLiteral("inspect"), QStringLiteral("split")}, io);
    // An empty SEPARATORS argument means the default set (space, ",", CR, LF).
    for (const QString& field : fileio::SplitText(args[1], args[0]))
        io.out << field << '\n';
    return 0;
}

// inspect header FILE: opens the file for reading and prints the header fields and the encoding
// that the open filled in.
int runHeader(const QStringList& args, cli::Io& io)
{
    if (args.size() != 1)
        return cli::usageError({QStringLiteral("inspect"), QStringLiteral("header")}, io);
    TStreamFile file;
    const int status = file.Open(args[0], TStreamFile::Read, false);
    // Any status other than Ok is exit 1 with the status number, and nothing is written to
    // standard output.
    if (status != fileio::FileStatus::Ok) {
        io.err << "coursewright-cli: cannot open \"" << args[0] << "\" (status " << status << ")" << Qt::endl;
        return 1;
    }
    // Flags print as 1 or 0 and the encoding by name, so the output compares as plain text.
    io.out << "version=" << file.VVersion << '\n'
           << "copyright=" << file.VCopyright << '\n'
           << "longdesc=" << file.VLongDesc << '\n'
           << "description=" << file.VDescription << '\n'
           << "author=" << file.VAuthor << '\n'
           << "language=" << file.VLanguage << '\n'
           << "crypted=" << (file.VCrypted ? 1 : 0) << '\n'
           << "header=" << (file.VHeader ? 1 : 0) << '\n'
           << "encoding=" << fileio::encodingName(file.FEncoding) << '\n';
    // The file is closed only on the success path, after every field has been read.
    file.Close();
    return 0;
}

// The help text repeats the default separator set that SplitText uses for an empty argument.
const bool registeredSplit = cli::registerCommand({QStringLiteral("inspect"), QStringLiteral("split")}, QStringLiteral("SEPARATORS TEXT"),
                                                  QStringLiteral("prints the fields of TEXT, one a line, as the field splitter cuts them "
                                                                 "(empty SEPARATORS: space, comma, CR, LF)"),
                                                  runSplit);
const bool registeredHeader = cli::registerCommand({QStringLiteral("inspect"), QStringLiteral("header")}, QStringLiteral("FILE"),
                                                   QStringLiteral("prints the $ header values of FILE and the encoding chosen for it"),
                                                   runHeader);

} // namespace
