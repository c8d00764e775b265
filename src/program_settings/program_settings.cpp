/*
 * Builds a TProgramSettings in a single pass of create. It picks the installation folder and
 * splits the active keyboard-layout identifier. It then reads KVNPath.ini for moved data folders
 * and sync mode, derives the root, installation and data folders, checks the required ones and
 * loads the keyboard-layout list. The first failure is stored through fail and create returns at
 * once, leaving the remaining fields unset for the caller to show with showStartupFailure.
 * GetKeyboard reloads the list on each call and matches either the active layout's language codes
 * or a chosen display name.
 */
#include "program_settings/program_settings.h"

#include "platform/dialogs.h"
#include "platform/keyboard/keyboard_layout_service.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "fileio/line_fields.h"
#include "settings/dynamic_file.h"
#include "settings/error_log.h"
#include "program_settings/ini_file.h"
#include "settings/localize.h"
#include "toolbox/system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace program_settings {

namespace {

// Section of every KVNPath.ini look-up; IniFile matches it in any case.
const QString kPathSection = QStringLiteral("Path");
// Added to custom layout names in vKeyboardLayouts; GetKeyboard strips it again when it matches a
// chosen name.
const QString kCustomSuffix = QStringLiteral(" (Custom)");

bool folderExists(const QString& folder) { return !folder.isEmpty() && QFileInfo(folder).isDir(); }

// A sub-folder of an existing folder, spelled as it is on disk when it exists.
QString subFolder(const QString& parent, const QString& name)
{
    // The joined name gets its on-disk spelling from paths::resolve and always ends in "/", e.g.
    // "/opt/k/" and "lessons" give "/opt/k/lessons/" when the folder is spelled that way.
    return WithTrailingSeparator(platform::paths::resolve(parent + name));
}

} // namespace

QString WithTrailingSeparator(const QString& folder)
{
    if (folder.isEmpty())
        return folder;
    // Backslashes become "/" before the separator test, so "data\sub\" gives "data/sub/" with no
    // second separator.
    QString out = platform::paths::fromWindows(folder);
    if (!out.endsWith(u'/'))
        out += u'/';
    return out;
}

QString InstallationFolder()
{
    // KORVALA_ROOT, which adoptInstallationFolder may have set, wins; a relative value is made
    // absolute against the current directory.
    const QString root = qEnvironmentVariable("KORVALA_ROOT");
    if (!root.isEmpty())
        return WithTrailingSeparator(QDir(root).absolutePath());
    if (QCoreApplication::instance())
        return WithTrailingSeparator(QCoreApplication::applicationDirPath());
    // Without a QCoreApplication, the executable's folder comes from the /proc/self/exe link.
    return WithTrailingSeparator(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
}

TProgramSettings::TProgramSettings(const QString& DDir, const Options& options) : options_(options)
{
    // All the work happens in create; callers check endRequested afterwards.
    create(DDir);
}

void TProgramSettings::fail(const QString& caption, const QString& text)
{
    // Only the first failure is kept, so the box shows the earliest cause.
    if (!failure_)
        failure_ = StartupFailure{caption, text};
}

QString TProgramSettings::missingFolderText(const QString& folder) const
{
    const settings::TLocalize& texts = options_.texts;
    return texts.T(358) + u'\r' + texts.T(359) + u'\r' + folder;
}

bool TProgramSettings::showStartupFailure() const
{
    if (!failure_)
        return false;
    options_.dialogs.messageBox(failure_->text, failure_->caption, platform::MsgButtons::Ok,
                                   platform::MsgIcon::Error);
    return true;
}

void TProgramSettings::create(QString DDir)
{
    const settings::TLocalize& texts = options_.texts;
    settings::KVSettings& kv = options_.settings;
    // options_.installationFolder overrides the real look-up; either way the folder ends in "/".
    const QString programFolder = WithTrailingSeparator(
        options_.installationFolder.isEmpty() ? InstallationFolder() : options_.installationFolder);

    const toolbox::KeyboardLayoutCodes codes =
        toolbox::SplitKeyboardLayoutId(options_.layoutId ? *options_.layoutId : platform::keyboardLayouts().activeLayoutId());
    keybtypeid = codes.keybtypeid;
    sublangid = codes.sublangid;
    langid = codes.langid;

    ScreenShotMode = false;
    SkipCourseView = false;
    LowResolution = false;
    // Cleared before KVNPath.ini is read, so the data base path stays empty unless the ini names
    // one.
    kv.DataBasePath.clear();

    // "KVNPath.ini" may move the data folders.
    const QString iniFolder = DDir.isEmpty() ? programFolder : WithTrailingSeparator(DDir);
    const QString iniPath = platform::paths::resolve(iniFolder + QStringLiteral("KVNPath.ini"));
    QString inbound;
    QString monitorDataFolder;
    bool syncMode = false;
    if (QFileInfo(iniPath).isFile()) {
        // An unreadable file is taken as empty, so every value falls back to its default.
        const IniFile ini = IniFile::load(iniPath).value_or(IniFile{});
        const QString expanded = ExpandEnvironmentVariables(ini.value(kPathSection, QStringLiteral("DataPath")));
        // kMaxPathLength is 4095, so a 4096-character expansion is refused; the message shows only
        // its first 200 characters.
        if (expanded.size() > kMaxPathLength) {
            // A path cut to fit would name another folder: refuse it instead.
            fail(texts.T(360), missingFolderText(expanded.left(200) + QStringLiteral("...")));
            return;
        }
        // DDir takes the expanded DataPath even when it is empty, and RootPath then falls back to
        // programFolder below.
        DDir = platform::paths::fromWindows(expanded);

        const QString syncModeValue = ini.value(kPathSection, QStringLiteral("Syncmode"));
        // Any non-empty Syncmode turns sync on; only the value "file", in any case, also requires
        // both sync paths to exist.
        syncMode = !syncModeValue.isEmpty();
        if (syncMode) {
            // SyncIn defaults to "inbound" and names a sub-folder of DataBasePath.
            inbound = WithTrailingSeparator(ini.value(kPathSection, QStringLiteral("SyncIn"), QStringLiteral("inbound")));
            if (syncModeValue.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0) {
                if (!folderExists(platform::paths::fromWindows(ini.value(kPathSection, QStringLiteral("SyncInpath"))))) {
                    fail(texts.T(360), QStringLiteral("Korvala user data cannot be accessed. Please reinstall the "
                                                      "software with a valid teacher synd data path."));
                    return;
                }
                if (!folderExists(platform::paths::fromWindows(ini.value(kPathSection, QStringLiteral("SyncOutpath"))))) {
                    fail(texts.T(360), QStringLiteral("Korvala user data cannot be accessed. Please reinstall the "
                                                      "software with a valid student synd data path."));
                    return;
                }
            }
        }
        // DataBase sets the learner-data base, and AppData 1 or 2 replaces it with a Korvala11
        // folder in the roaming or local application-data folder.
        kv.DataBasePath = WithTrailingSeparator(ini.value(kPathSection, QStringLiteral("DataBase")));
        const QString appData = ini.value(kPathSection, QStringLiteral("AppData"));
        if (appData == u"1")
            kv.DataBasePath = WithTrailingSeparator(toolbox::RoamingAppDataPath()) + QStringLiteral("Korvala11/");
        else if (appData == u"2")
            kv.DataBasePath = WithTrailingSeparator(toolbox::LocalAppDataPath()) + QStringLiteral("Korvala11/");
        // The same SyncIn key is read again, here with default "outbound", so without a SyncIn
        // line this folder and `inbound` differ.
        monitorDataFolder = WithTrailingSeparator(ini.value(kPathSection, QStringLiteral("SyncIn"), QStringLiteral("outbound")));
    } else {
        // RootPath is set again just below; DataPath is set by each program kind later.
        DataPath.clear();
        RootPath.clear();
    }

    // The installation sub-folders hang off ExeRootPath, fixed here before sync mode may move
    // RootPath.
    RootPath = WithTrailingSeparator(DDir.isEmpty() ? programFolder : DDir);
    ExeRootPath = RootPath;
    CrsPath = subFolder(ExeRootPath, QStringLiteral("lessons"));
    kbdPath = subFolder(ExeRootPath, QStringLiteral("keyboards"));
    CustomStoryPath = subFolder(ExeRootPath, QStringLiteral("Texts"));

    // Sync mode moves RootPath under the data base and creates it, e.g. "/srv/k/" and the default
    // SyncIn give "/srv/k/inbound/".
    if (syncMode && !inbound.isEmpty()) {
        RootPath = kv.DataBasePath + inbound;
        if (!QDir().mkpath(RootPath)) {
            fail(texts.T(360), missingFolderText(RootPath));
            return;
        }
    }

    // With a data base set, learners' data lives at DataBasePath + monitorDataFolder, e.g.
    // "/srv/k/outbound/"; otherwise in RootPath's Database folder.
    LearnerDataPath = kv.DataBasePath.isEmpty() ? subFolder(RootPath, QStringLiteral("Database"))
                                                : kv.DataBasePath + monitorDataFolder;

    // The editor writes into RootPath itself, needs no Policy.dyn, and also loads custom layouts.
    if (options_.program == settings::ProgramKind::Editor) {
        DataPath = RootPath;
        if (folderExists(RootPath))
            LoadKeyboardLayouts();
        else
            fail(texts.T(360), missingFolderText(RootPath));
        return;
    }

    // The monitor keeps its data in a database folder of its own.
    DataPath = LearnerDataPath;
    // Only a folder named through the ini is created here; the default Database folder is not.
    if (!kv.DataBasePath.isEmpty())
        QDir().mkpath(DataPath);
    if (!folderExists(RootPath)) {
        fail(texts.T(360), missingFolderText(RootPath));
        return;
    }
    // A RootPath without Policy.dyn is not a data folder, and the start fails with its own caption
    // and text.
    if (!QFileInfo(platform::paths::resolve(RootPath + QStringLiteral("Policy.dyn"))).isFile()) {
        // The folder as it is spelled: on this system letter case tells
        // folders apart, so an upper-cased name would point elsewhere.
        fail(texts.xS(1), texts.T(361) + u'\r' + texts.T(362) + RootPath + texts.T(363)
                              + QStringLiteral("\r\r") + texts.T(364));
        return;
    }
    if (!folderExists(DataPath))
        settings::ShowError(0, QStringLiteral("Database directory not found"));
    // Tutor and monitor get only the KVKeyb.ini layouts, without custom ones.
    loadLayoutList(false);
}

void TProgramSettings::LoadKeyboardLayouts() { loadLayoutList(true); }

void TProgramSettings::loadLayoutList(bool withCustomLayouts)
{
    // Both lists are rebuilt from scratch, so repeated calls do not pile up entries.
    vKeyboardLayouts.clear();
    KeyboardLayoutValues.clear();
    settings::TDynamicFile list;
    // Only a return of 1 from Open counts as success; otherwise the list stays empty.
    if (list.Open(platform::paths::resolve(ExeRootPath + QStringLiteral("KVKeyb.ini")), -4) == 1) {
        QStringList names = list.GetAllValueNames();
        QStringList lines = list.GetAllValues();
        list.Close();
        // The first line is a header; lines without a name carry no layout.
        for (qsizetype i = 1; i < names.size() && i < lines.size(); ++i) {
            if (names[i].isEmpty())
                continue;
            vKeyboardLayouts << names[i];
            KeyboardLayoutValues << lines[i];
        }
    }
    if (!withCustomLayouts || !folderExists(kbdPath))
        return;

    QStringList custom;
    for (const QString& file : platform::paths::listFiles(kbdPath, QStringLiteral("*.mykbd"))) {
        if (!QFileInfo(kbdPath + file).isFile())
            continue;
        QString name = file.left(file.size() - 6);   // without ".mykbd"
        if (name.isEmpty())
            continue;
        // "german.mykbd" loses its six-character extension and gets an upper-case first letter:
        // value "German=german.mykbd", display "German (Custom)".
        name[0] = name.at(0).toUpper();
        // The value keeps the file's own spelling, so that it is found on a
        // file system that tells letter case apart.
        KeyboardLayoutValues.prepend(name + u'=' + file);
        custom << name + kCustomSuffix;
    }
    custom.sort(Qt::CaseInsensitive);
    // Custom display names, sorted without regard to case, come before the KVKeyb.ini names.
    vKeyboardLayouts = custom + vKeyboardLayouts;
}

QString TProgramSettings::GetKeyboard(const QString& KeyFile, int mode, const KeyboardChoice& choice)
{
    // The list is reloaded with custom layouts on every call, so .mykbd files added since are
    // seen.
    LoadKeyboardLayouts();
    struct Line {
        QString name, file, language, subCode;
    };
    QList<Line> lines;
    for (const QString& value : KeyboardLayoutValues) {
        const QStringList fields = fileio::SplitText(value, QStringLiteral("=;"));
        Line line;
        line.name = fields.value(0);
        line.file = fields.value(1);
        // A line without a language gets "$$$" instead of an empty code.
        line.language = fields.size() > 2 ? fields[2].toUpper() : QStringLiteral("$$$");
        line.subCode = fields.value(3).toUpper();
        lines << line;
    }

    // Auto-detection or any mode other than 0 chooses by language: an exact sub-code match wins at
    // once, else the last line of that language whose sub-code starts with "XX".
    if (choice.autoDetect || mode != 0) {
        // Sub-language "000" stands for none and matches only lines with an empty sub-code.
        const QString sub = sublangid == u"000" ? QString() : sublangid.toUpper();
        const QString language = langid.toUpper();
        const Line* chosen = nullptr;
        for (const Line& line : lines) {
            if (line.language != language)
                continue;
            if (line.subCode == sub) {
                chosen = &line;
                break;
            }
            if (line.subCode.startsWith(QStringLiteral("XX")))
                chosen = &line;
        }
        if (!chosen)
            return mode != 0 ? options_.texts.T(1107) : KeyFile;
        return mode != 0 ? chosen->name : chosen->file;
    }

    // The display list shows custom layouts with a suffix that the layout
    // lines do not have; a name chosen from that list must still match.
    QString wanted = choice.layoutName.toUpper();
    // At most two passes: "German (Custom)" fails on the first, loses its suffix, and matches the
    // name "German" on the second.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Line& line : lines)
            if (line.name.toUpper() == wanted)
                return line.file;
        if (!wanted.endsWith(kCustomSuffix.toUpper()))
            break;
        wanted.chop(kCustomSuffix.size());
    }
    return KeyFile;
}

int TProgramSettings::loadSettings()
{
    // Without policy settings, or with an empty value, CustomStoryPath keeps the installation's
    // Texts folder.
    if (settings::TDynamicSettings* policy = options_.settings.PolicySettings.get()) {
        const QString folder = policy->GetSettingSS(QStringLiteral("CustomStoryPath"));
        if (!folder.isEmpty())
            CustomStoryPath = WithTrailingSeparator(folder);
    }
    // An empty layout list is reported with code -1 and gives 0; what follows is up to the caller.
    if (vKeyboardLayouts.isEmpty()) {
        settings::ShowError(-1, QStringLiteral("No keyboard layouts defined in INI"));
        return 0;
    }
    return 1;
}

QString TProgramSettings::monitorWorkstationFile() const
{
    // E.g. DataPath "/srv/k/outbound/" and workstation "PC1" give "/srv/k/outbound/PC1.wk10".
    return DataPath + toolbox::WorkstationName() + QStringLiteral(".wk10");
}

} // namespace program_settings
