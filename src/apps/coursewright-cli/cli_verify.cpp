// coursewright-cli verify: the editor's material verification of one course
// or of all courses, for course authors' own checks. The exit code is 1 when
// the log counts critical errors, so a build can stop on them.
#include "cli_installation.h"
#include "command.h"

#include "editor_session/editor_session.h"
#include "editor_session/material_verification.h"
#include "platform/paths.h"
#include "program_settings/program_settings.h"

#include <QFileInfo>

namespace {

const QStringList kWords{QStringLiteral("verify")};

int runVerify(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    const QString root = cli::installationFolder(args);
    const bool all = cli::takeFlag(args, QStringLiteral("--all"));
    if (all ? !args.isEmpty() : args.size() != 1)
        return cli::usageError(kWords, io);

    // The editor's own start-up: its layout decides which drill variants are
    // active, and reading a course gives its user the course's key levels.
    editor_session::EditorSession::Options options;
    options.installationFolder = root;
    options.changeCurrentFolder = false;
    editor_session::EditorSession session(io.ws, options);
    if (!session.start()) {
        io.err << "coursewright-cli: cannot start the course editor in \"" << root << "\"" << Qt::endl;
        return 2;
    }
    editor_session::VerificationRun run = session.prepareVerification(true);
    if (!all) {
        QString name = QFileInfo(args[0]).fileName();
        if (name.endsWith(QLatin1String(".cnt"), Qt::CaseInsensitive))
            name.chop(4);
        // The course as it is spelt on disk, whatever capitals were typed.
        const QFileInfo file(platform::paths::resolve(run.courseFolder + name + QStringLiteral(".cnt")));
        if (name.isEmpty() || !file.isFile()) {
            io.err << "coursewright-cli: no course \"" << args[0] << "\" in " << run.courseFolder << Qt::endl;
            session.close();
            return 2;
        }
        run.courses = QStringList{file.fileName().chopped(4)};
    }
    run.currentFolder = session.programFolder();

    editor_session::VerificationHooks hooks;
    hooks.log = [&io](const QString& line) { io.out << line << '\n'; };
    const int critical = editor_session::verifyMaterial(run, hooks);
    session.close();
    return critical > 0 ? 1 : 0;
}

const bool registered = cli::registerCommand(kWords, QStringLiteral("[--root DIR] COURSE|--all"),
                                             QStringLiteral("checks drill material for keys not yet introduced and "
                                                            "for missing, empty or badly named drill files; exit 1 "
                                                            "on critical errors"),
                                             runVerify);

} // namespace
