#pragma once
// Runs the built coursewright-cli the way a person would run it from a shell
// and collects what it printed, so that a test can check the command line
// end to end: argument parsing, exit codes and the UTF-8 output.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace testsupport {

struct CliRun {
    // The program's exit code; -1 when it could not start, crashed or timed out.
    int exitCode = -1;
    QString out;
    // Standard error, plus a note of why there is no exit code when there is none.
    QString err;
};

struct CliOptions {
    // Variables removed from the test's environment, then variables set
    // (or replaced); without either the program inherits the environment as is.
    QStringList unsetEnv;
    QMap<QString, QString> setEnv;
    // Working folder; empty keeps the test's own.
    QString workingDirectory;
    // Bytes given on standard input, which is closed afterwards in any case
    // so that a program that reads it never waits for more.
    QByteArray input;
    // A program still running after this long is killed and reported as timed out.
    int timeoutMs = 60000;
};

// The path of the built program in this build folder.
QString cliProgram();

// False when the program is missing from this build folder; each test decides
// whether that is a reason to skip or to fail (runCli then reports "not built").
bool cliBuilt();

CliRun runCli(const QStringList& arguments, const CliOptions& options = {});

// The same for any other program of ours (or a tool of the build), by path.
CliRun runProgram(const QString& program, const QStringList& arguments, const CliOptions& options = {});

} // namespace testsupport
