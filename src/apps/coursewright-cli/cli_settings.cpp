// coursewright-cli inspect settings: reads and changes single values of a
// settings file ("Name=Value" lines) the way the programs do.
#include "command.h"

#include "settings/dynamic_settings.h"
#include "settings/fixed_number_format.h"

namespace {

constexpr int kModeReadShared = -3;      // read; others may read and write
constexpr int kModeWriteDenyWrite = 2;   // read/write; others may only read; created when missing

const QStringList kWords{QStringLiteral("inspect"), QStringLiteral("settings")};

// Shared by get, set and set-real. It reports the file's last error and gives exit code 1.
int openFailed(const settings::TDynamicSettings& s, const QString& file, cli::Io& io)
{
    io.err << "coursewright-cli: cannot open " << file << ": " << s.DynamicFile.lastError() << Qt::endl;
    return 1;
}

// A value the file cannot hold (a character outside its code page, "=" in a name).
int setFailed(const settings::TDynamicSettings& s, const QString& name, cli::Io& io)
{
    io.err << "coursewright-cli: cannot set " << name << ": " << s.DynamicFile.lastError() << Qt::endl;
    return 1;
}

// Values are kept only once the file is closed. A Close result of 2 counts as written, and any
// other result is a write failure with exit code 1.
int saveAndClose(settings::TDynamicSettings& s, const QString& file, cli::Io& io)
{
    if (s.DynamicFile.Close() != 2) {
        io.err << "coursewright-cli: cannot write " << file << ": " << s.DynamicFile.lastError() << Qt::endl;
        return 1;
    }
    return 0;
}

// All arguments are positional (FILE VERB NAME [VALUE]), and each verb needs its exact count. For
// example, "get" with four arguments falls through to the usage error at the end.
int runSettings(const QStringList& args, cli::Io& io)
{
    if (args.size() < 3)
        return cli::usageError(kWords, io);
    const QString file = args[0];
    const QString verb = args[1];
    const QString name = args[2];
    settings::TDynamicSettings s;

    if (verb == QLatin1String("get") && args.size() == 3) {
        // SetFileSettings returns 1 on success. The shared read mode lets a file still open in the
        // programs be read.
        if (s.SetFileSettings(file, kModeReadShared) != 1)
            return openFailed(s, file, io);
        QString value;
        const int r = s.DynamicFile.ReadValue(name, value);
        // ReadValue gives 1 when found and 0 when the name is not set. Any other value is treated
        // as a read failure.
        if (r != 1) {
            io.err << "coursewright-cli: " << name << (r == 0 ? " is not set" : ": cannot read the file") << Qt::endl;
            return 1;
        }
        io.out << value << '\n';
        return 0;
    }
    if (verb == QLatin1String("set") && args.size() == 4) {
        // This mode creates a missing file, so "set" on a new path makes it.
        if (s.SetFileSettings(file, kModeWriteDenyWrite) != 1)
            return openFailed(s, file, io);
        if (s.SetSetting(name, args[3]) != 1)
            return setFailed(s, name, io);
        return saveAndClose(s, file, io);
    }
    if (verb == QLatin1String("set-real") && args.size() == 4) {
        // The number is parsed before the file is opened, so a bad value gives exit code 2 and
        // leaves the file untouched.
        const auto value = settings::parseReal(args[3]);
        if (!value) {
            io.err << "coursewright-cli: \"" << args[3] << "\" is not a real number (use \".\" as the decimal point)"
                   << Qt::endl;
            return 2;
        }
        if (s.SetFileSettings(file, kModeWriteDenyWrite) != 1)
            return openFailed(s, file, io);
        // The parsed number is handed over, not the text, so the settings code chooses how it is
        // written.
        if (s.SetSetting(name, *value) != 1)
            return setFailed(s, name, io);
        return saveAndClose(s, file, io);
    }
    return cli::usageError(kWords, io);
}

const bool registered = cli::registerCommand(
    kWords, QStringLiteral("FILE get NAME | FILE set NAME VALUE | FILE set-real NAME VALUE"),
    QStringLiteral("reads or writes one value of a settings file (set and set-real write the file back)"),
    runSettings);

} // namespace
