/*
 * Starts a program as a child process with an optional adjusted environment, working folder and
 * standard input, waits for it within a time limit and returns its decoded output, error text and
 * exit code. runCli points runProgram at the built command-line program. A missing program, or one
 * that fails to start, yields exit code -1 with the reason in err. A timed-out or crashed run
 * keeps its captured output but also leaves exit code -1.
 */
#include "support/cli_runner.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace testsupport {

QString cliProgram() { return QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright-cli/coursewright-cli"); }

bool cliBuilt() { return QFileInfo(cliProgram()).isExecutable(); }

CliRun runCli(const QStringList& arguments, const CliOptions& options)
{
    return runProgram(cliProgram(), arguments, options);
}

CliRun runProgram(const QString& program, const QStringList& arguments, const CliOptions& options)
{
    CliRun run;
    if (!QFileInfo::exists(program)) {
        run.err = QStringLiteral("not built: ") + program;
        return run;
    }

    QProcess process;
    // The environment is only replaced when an option asks for it. Removals come before
    // insertions, so a name given in both lists ends up set.
    if (!options.unsetEnv.isEmpty() || !options.setEnv.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString& name : options.unsetEnv)
            env.remove(name);
        for (auto it = options.setEnv.cbegin(); it != options.setEnv.cend(); ++it)
            env.insert(it.key(), it.value());
        process.setProcessEnvironment(env);
    }
    if (!options.workingDirectory.isEmpty())
        process.setWorkingDirectory(options.workingDirectory);

    process.start(program, arguments);
    if (!process.waitForStarted(options.timeoutMs)) {
        run.err = QStringLiteral("could not start %1: %2").arg(program, process.errorString());
        return run;
    }
    if (!options.input.isEmpty())
        process.write(options.input);
    process.closeWriteChannel();

    const bool finished = process.waitForFinished(options.timeoutMs);
    if (!finished) {
        // The second wait collects the killed child, so whatever it printed before the kill can
        // still be read below.
        process.kill();
        process.waitForFinished();
    }
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    // Only a normal exit stores an exit code; the other two cases leave -1 and explain why in err.
    if (!finished)
        run.err += QStringLiteral("\n[timed out after %1 ms]").arg(options.timeoutMs);
    else if (process.exitStatus() != QProcess::NormalExit)
        run.err += QStringLiteral("\n[crashed]");
    else
        run.exitCode = process.exitCode();
    return run;
}

} // namespace testsupport
