#pragma once
// Starting another program with an argument list, detached from the monitor.
// The result follows the Windows convention that callers test: a value
// below 32 is a failure (2 the program file is missing, 5 it may not be run,
// 31 it could not be started), 33 and above is success.
#include <QString>
#include <QStringList>

namespace monitor {

class ProgramStarter {
public:
    enum : int { kFileNotFound = 2, kAccessDenied = 5, kStartFailed = 31, kStarted = 33 };
    virtual ~ProgramStarter() = default;
    virtual int start(const QString& program, const QStringList& arguments, const QString& workingFolder) = 0;
};

// QProcess::startDetached with the argument list: never a shell command line.
class DetachedProgramStarter : public ProgramStarter {
public:
    int start(const QString& program, const QStringList& arguments, const QString& workingFolder) override;
};

} // namespace monitor
