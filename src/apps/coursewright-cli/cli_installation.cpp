/*
 * Finds the installation folder and prepares what commands read from it: language texts, policy
 * settings and, for user commands, the folders from the program settings; openUserInstallation
 * runs the folder lookup and the text loading before building those folders.
 */
#include "cli_installation.h"

#include "settings/error_log.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "program_settings/program_settings.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFileInfo>

namespace cli {

QString installationFolder(QStringList& args)
{
    QString root = takeOption(args, QStringLiteral("--root"));
    if (root.isEmpty())
        root = qEnvironmentVariable("KORVALA_ROOT");
    // An empty --root and an unset KORVALA_ROOT both fall back to the current folder; a relative
    // path is made absolute against the current folder.
    return QDir(root.isEmpty() ? QDir::currentPath() : root).absolutePath();
}

bool loadLanguageTexts(const QString& root, Io& io)
{
    settings::TLocalize& texts = io.ws.texts;
    texts.setFolder(root);
    texts.setProgram(settings::TLocalize::Program::Editor);
    if (texts.LoadAuto(QStringLiteral("language"), settings::TLocalize::Full) != 0) {
        const QString why = texts.lastError().isEmpty()
                                ? QStringLiteral("the language file does not name its own code in text 0")
                                : texts.lastError();
        io.err << "coursewright-cli: no usable language texts in " << root << ": " << why << Qt::endl;
        return false;
    }
    // The log's lookup captures the workspace texts by reference, so later changes to them reach
    // the log.
    io.ws.log.setLanguageTexts([&texts](int id) { return texts.T(id); });
    return true;
}

bool openPolicySettings(settings::KVSettings& kv, const QString& root)
{
    const QDir folder(root);
    // coursewright.dyn wins when both files exist; policy.dyn is only the fallback.
    QString policy = folder.filePath(QStringLiteral("coursewright.dyn"));
    if (!QFileInfo::exists(policy))
        policy = folder.filePath(QStringLiteral("policy.dyn"));
    // True only when a file exists and OpenPolicySettings reports 1.
    return QFileInfo::exists(policy) && settings::OpenPolicySettings(kv, policy) == 1;
}

std::optional<typing_data::UserFolders> openUserInstallation(QStringList& args, Io& io)
{
    const QString root = installationFolder(args);
    if (!QFileInfo(root).isDir()) {
        io.err << "coursewright-cli: no installation folder " << root << Qt::endl;
        return std::nullopt;
    }
    if (!loadLanguageTexts(root, io))
        return std::nullopt;
    program_settings::TProgramSettings::Options options{io.ws.texts, io.ws.settings, *io.ws.services.dialogs};
    options.installationFolder = root;
    options.layoutId = QStringLiteral("00000409");   // the users' commands need no keyboard
    program_settings::TProgramSettings program(QString(), options);
    if (program.endRequested()) {
        io.err << "coursewright-cli: " << program.startupFailure()->text << Qt::endl;
        return std::nullopt;
    }
    typing_data::UserFolders folders = typing_data::UserFolders::fromProgramSettings(program);
    // The error log is pointed at the folders' data path before that field is replaced by the
    // learners' data path, so the log and the users end up in different folders.
    settings::errorLog().setFolder(folders.dataPath);
    folders.dataPath = program.LearnerDataPath;
    openPolicySettings(io.ws.settings, folders.programPath);
    return folders;
}

} // namespace cli
