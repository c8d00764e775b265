// Folders, the keyboard-layout list and the policy and workstation settings.
#include "platform/services.h"
#include "settings/dynamic_settings.h"
#include "settings/error_log.h"
#include "program_settings/file_name_lists.h"
#include "program_settings/ini_file.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "program_settings/program_settings.h"
#include "support/cli_runner.h"
#include "support/platform/scripted_dialogs.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using program_settings::KeyboardChoice;
using settings::ProgramKind;
using program_settings::TProgramSettings;

using testsupport::ScopedEnv;

// An installation in a temporary folder, with scripted dialogs, a private
// error log and fresh program-wide settings.
class ProgramSettingsTest : public testing::Test {
protected:
    // xdg_ is declared before dataHome_ and configHome_, so it already exists when their
    // initialisers call xdg_.file. Moving those members above it would break this.
    ProgramSettingsTest() : dataHome_("XDG_DATA_HOME", xdg_.file("data").toUtf8()),
                            configHome_("XDG_CONFIG_HOME", xdg_.file("config").toUtf8())
    {
        // Message boxes go to dialogs_, so the tests can count them and read their text instead of
        // blocking.
        services_->dialogs = &dialogs_;
        log_.setFolder(logDir_.path());
        // The previous error log is kept so that the destructor can restore it for tests that run
        // later.
        previousLog_ = settings::setErrorLog(&log_);
    }
    ~ProgramSettingsTest() override { settings::setErrorLog(previousLog_); }

    // Each call builds fresh options for an Editor unless another program kind is given, rooted in
    // the temporary installation folder.
    TProgramSettings::Options options(ProgramKind program = ProgramKind::Editor)
    {
        TProgramSettings::Options o{texts_, kv_, dialogs_};
        o.program = program;
        o.installationFolder = install_.path();
        o.layoutId = QStringLiteral("0000040B");
        return o;
    }
    QString root() const { return install_.path() + u'/'; }

    testsupport::TempDir install_;
    testsupport::TempDir xdg_;
    testsupport::TempDir logDir_;
    ScopedEnv dataHome_;
    ScopedEnv configHome_;
    platform::ScopedServices services_;
    platform::ScriptedDialogs dialogs_;
    settings::ErrorLog log_;
    settings::ErrorLog* previousLog_ = nullptr;
    settings::KVSettings kv_;
    settings::TLocalize texts_;
};

TEST_F(ProgramSettingsTest, WithoutKvnPathEveryFolderIsTheInstallationFolder)
{
    // With no KVNPath.ini every root is the installation folder with a trailing slash, the
    // sub-folders take their lower-case default names, and kv_.DataBasePath stays empty. The three
    // ids are the parts the settings take from the layoutId set in options().
    TProgramSettings program({}, options());
    EXPECT_FALSE(program.endRequested());
    EXPECT_EQ(program.RootPath, root());
    EXPECT_EQ(program.ExeRootPath, root());
    EXPECT_EQ(program.DataPath, root());
    EXPECT_EQ(program.CrsPath, root() + "lessons/");
    EXPECT_EQ(program.kbdPath, root() + "keyboards/");
    EXPECT_EQ(program.CustomStoryPath, root() + "Texts/");
    EXPECT_EQ(program.langid, "0B");
    EXPECT_EQ(program.sublangid, "004");
    EXPECT_EQ(program.keybtypeid, "000004");
    EXPECT_TRUE(kv_.DataBasePath.isEmpty());
}

TEST_F(ProgramSettingsTest, SubFoldersKeepTheirSpellingOnDisk)
{
    // An existing "Lessons" folder is used as spelled, not replaced by the lower-case default.
    QDir(install_.path()).mkpath("Lessons");
    TProgramSettings program({}, options());
    EXPECT_EQ(program.CrsPath, root() + "Lessons/");
}

TEST_F(ProgramSettingsTest, DataPathFromLocalAppDataEndsInSeparator)
{
    QDir().mkpath(xdg_.file("data/Korvala"));
    // %LOCALAPPDATA% expands to XDG_DATA_HOME, and the backslash before Korvala still yields a
    // path ending in "/".
    install_.write("KVNPath.ini", "[Path]\r\nDataPath=%LOCALAPPDATA%\\Korvala\r\n");
    TProgramSettings program({}, options());
    EXPECT_FALSE(program.endRequested());
    EXPECT_EQ(program.RootPath, xdg_.file("data/Korvala") + "/");
    EXPECT_EQ(program.DataPath, program.RootPath);
}

TEST_F(ProgramSettingsTest, AppDataTwoMovesTheDataBaseUnderTheXdgDataFolder)
{
    // Section and key names are matched without regard to case. AppData=2 places DataBasePath
    // under XDG_DATA_HOME and overrides the database= line. Policy.dyn is written because a
    // Monitor ends without it.
    install_.write("KVNPath.ini", "[path]\r\ndatabase=C:\\ignored\r\nAppData=2\r\n");
    install_.write("Policy.dyn", "x=1\r\n");
    TProgramSettings editor({}, options());
    EXPECT_EQ(kv_.DataBasePath, xdg_.file("data") + "/Korvala11/");
    EXPECT_EQ(editor.DataPath, root());

    // Only the Monitor's DataPath moves to the database folder plus "outbound/". That folder is
    // created, and no message box is shown.
    TProgramSettings monitor({}, options(ProgramKind::Monitor));
    EXPECT_FALSE(monitor.endRequested());
    EXPECT_EQ(monitor.DataPath, xdg_.file("data") + "/Korvala11/outbound/");
    EXPECT_TRUE(QFileInfo(monitor.DataPath).isDir());
    EXPECT_TRUE(dialogs_.shown().isEmpty());
}

TEST_F(ProgramSettingsTest, AppDataOneUsesTheXdgConfigFolder)
{
    install_.write("KVNPath.ini", "[Path]\r\nAppData=1\r\n");
    TProgramSettings program({}, options());
    EXPECT_EQ(kv_.DataBasePath, xdg_.file("config") + "/Korvala11/");
}

TEST_F(ProgramSettingsTest, SyncModeMovesTheRootUnderTheInboundFolder)
{
    // With Syncmode=folder the root becomes the DataBase folder plus "inbound/", which is created.
    // ExeRootPath keeps pointing at the installation.
    install_.write("KVNPath.ini", "[Path]\r\nSyncmode=folder\r\nDataBase=" + xdg_.file("db").toUtf8() + "\r\n");
    TProgramSettings program({}, options());
    EXPECT_FALSE(program.endRequested());
    EXPECT_EQ(program.RootPath, xdg_.file("db") + "/inbound/");
    EXPECT_TRUE(QFileInfo(program.RootPath).isDir());
    EXPECT_EQ(program.ExeRootPath, root());
}

TEST_F(ProgramSettingsTest, FailuresAreRequestsToEndNotExits)
{
    struct Case {
        const char* name;
        QByteArray ini;
        QString expectedText;
    };
    // The 5000-character variable expands DataPath far beyond any usable length.
    const QByteArray longValue(5000, 'x');
    ScopedEnv longVar("KORVALA_TEST_LONG", longValue);
    // Each case rewrites the same KVNPath.ini and builds new settings. A failure must set
    // endRequested and keep its message for later instead of ending the process. Syncmode values
    // "file" and "FILE" are read alike.
    for (const Case& c : {
             Case{"missing teacher folder", "[Path]\r\nSyncmode=file\r\nSyncInpath=/no/such/dir\r\n",
                  "Korvala user data cannot be accessed. Please reinstall the software with a valid teacher synd data path."},
             Case{"missing student folder",
                  "[Path]\r\nSyncmode=FILE\r\nSyncInpath=" + install_.path().toUtf8() + "\r\nSyncOutpath=/no/such\r\n",
                  "Korvala user data cannot be accessed. Please reinstall the software with a valid student synd data path."},
             Case{"missing root", "[Path]\r\nDataPath=/no/such/korvala\r\n", "\r/no/such/korvala/"},
             Case{"path too long", "[Path]\r\nDataPath=%KORVALA_TEST_LONG%\r\n", {}}}) {
        install_.write("KVNPath.ini", c.ini);
        TProgramSettings program({}, options());
        ASSERT_TRUE(program.endRequested()) << c.name;
        // The too-long case has no fixed text, so only its end request and the check below apply
        // to it.
        if (!c.expectedText.isEmpty()) {
            EXPECT_TRUE(program.startupFailure()->text.endsWith(c.expectedText))
                << c.name << ": " << program.startupFailure()->text.toStdString();
        }
        // No case may leave the long expanded value in RootPath.
        EXPECT_FALSE(program.RootPath.contains(QString(250, u'x'))) << c.name;
    }
    // showStartupFailure shows the stored message in exactly one box, so earlier boxes are cleared
    // before counting.
    dialogs_.clear();
    install_.write("KVNPath.ini", "[Path]\r\nDataPath=/no/such/korvala\r\n");
    TProgramSettings program({}, options());
    EXPECT_TRUE(program.showStartupFailure());
    EXPECT_EQ(dialogs_.shown().size(), 1);
}

TEST_F(ProgramSettingsTest, MonitorNeedsPolicyAndReportsAMissingDatabaseFolder)
{
    // A Monitor without Policy.dyn ends at once.
    TProgramSettings withoutPolicy({}, options(ProgramKind::Monitor));
    EXPECT_TRUE(withoutPolicy.endRequested());

    install_.write("Policy.dyn", "x=1\r\n");
    install_.write("KVKeyb.ini", "[Layouts]\r\nFinnish=fi.kbd;0B;XX\r\n");
    TProgramSettings monitor({}, options(ProgramKind::Monitor));
    EXPECT_FALSE(monitor.endRequested());
    // A missing Database folder does not end the Monitor. DataPath still points at it, and one box
    // reports the problem.
    EXPECT_EQ(monitor.DataPath, root() + "Database/");
    EXPECT_EQ(monitor.vKeyboardLayouts, QStringList{"Finnish"});
    ASSERT_EQ(dialogs_.shown().size(), 1);   // "Database directory not found"
    EXPECT_TRUE(dialogs_.shown()[0].text.contains("Database directory not found"));
}

// Letter case tells folders apart here: the message names the folder as it
// is spelled, or it would point to another one.
TEST_F(ProgramSettingsTest, MissingPolicyMessageShowsTheFolderAsItIs)
{
    QDir(install_.path()).mkpath("Korvala Mixed");
    TProgramSettings::Options o = options(ProgramKind::Monitor);
    o.installationFolder = install_.file("Korvala Mixed");
    TProgramSettings monitor({}, o);
    ASSERT_TRUE(monitor.endRequested());
    const QString text = monitor.startupFailure()->text;
    // The message must contain the folder as spelled plus a slash, and not an upper-cased copy of
    // it.
    EXPECT_TRUE(text.contains(install_.file("Korvala Mixed") + u'/')) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("KORVALA MIXED"))) << text.toStdString();
}

TEST_F(ProgramSettingsTest, MonitorWorkstationFileUsesASafeName)
{
    // A client name with a parent-folder step is not used. The file becomes "noname.wk10" and
    // stays inside Database/.
    ScopedEnv client("CLIENTNAME", "../x");
    install_.write("Policy.dyn", "x=1\r\n");
    QDir(install_.path()).mkpath("Database");
    TProgramSettings monitor({}, options(ProgramKind::Monitor));
    EXPECT_EQ(monitor.monitorWorkstationFile(), root() + "Database/noname.wk10");
}

TEST_F(ProgramSettingsTest, CustomLayoutsComeFirstSortedWithSuffix)
{
    install_.write("KVKeyb.ini", "[Layouts]\r\nGerman=de.kbd;07;XX\r\n");
    install_.write("keyboards/b.mykbd", "x");
    install_.write("keyboards/a.mykbd", "x");
    // Only regular files count as custom layouts.
    QDir(install_.path()).mkpath("keyboards/c.mykbd");   // a folder: skipped
    TProgramSettings program({}, options());
    // Custom layouts are shown capitalised with " (Custom)", sorted, and ahead of the KVKeyb.ini
    // layouts. The value list holds "Name=file" pairs in a different order from the display list,
    // so the two lists cannot be paired by index.
    EXPECT_EQ(program.vKeyboardLayouts, QStringList({"A (Custom)", "B (Custom)", "German"}));
    EXPECT_EQ(program.KeyboardLayoutValues, QStringList({"B=b.mykbd", "A=a.mykbd", "German=de.kbd;07;XX"}));
    // loadSettings returns 1 once at least one layout exists.
    EXPECT_EQ(program.loadSettings(), 1);
}

TEST_F(ProgramSettingsTest, NoLayoutsIsReported)
{
    TProgramSettings program({}, options());
    // With no layouts at all, loadSettings returns 0 and shows one box.
    EXPECT_EQ(program.loadSettings(), 0);
    EXPECT_EQ(dialogs_.shown().size(), 1);
}

TEST_F(ProgramSettingsTest, GetKeyboardChoosesByLanguageAndSubCode)
{
    // Each layout line is name=file;language;sub-code. "0B" matches the language code from
    // options(), "0b" matches it too despite the case, and "004" matches its sub-code.
    const QByteArray header = "[Layouts]\r\n";
    const QByteArray generic = "Finnish general=fi.kbd;0B;XX1\r\n";
    const QByteArray exact = "Finnish Sami=fism.kbd;0b;004\r\n";
    const QByteArray other = "German=de.kbd;07;XX\r\n";
    struct Case {
        const char* name;
        QByteArray lines;
        int mode;
        bool autoDetect;
        QString layoutName;
        QString expected;
    };
    // Mode 0 returns the file and mode 1 the name. A line whose sub-code matches beats a generic
    // line for the same language, whichever comes first. A name chosen by hand is matched without
    // regard to case. With no match the given default comes back. An empty hand-chosen name still
    // falls to language matching.
    for (const Case& c : {Case{"generic line", header + generic + other, 0, true, {}, "fi.kbd"},
                          Case{"exact sub-code wins", header + generic + exact + other, 0, true, {}, "fism.kbd"},
                          Case{"exact before generic", header + exact + generic, 1, false, {}, "Finnish Sami"},
                          Case{"name in mode 1", header + generic, 1, false, {}, "Finnish general"},
                          Case{"no language match", header + other, 0, true, {}, "default.kbd"},
                          Case{"chosen by hand", header + generic + other, 0, false, "GERMAN", "de.kbd"},
                          Case{"unknown choice", header + generic, 0, false, "Klingon", "default.kbd"}}) {
        install_.write("KVKeyb.ini", c.lines);
        TProgramSettings program({}, options());
        EXPECT_EQ(program.GetKeyboard("default.kbd", c.mode, KeyboardChoice{c.autoDetect, c.layoutName}), c.expected)
            << c.name;
    }
}

TEST_F(ProgramSettingsTest, CustomLayoutChosenByItsDisplayNameIsFound)
{
    install_.write("KVKeyb.ini", "[Layouts]\r\nGerman=de.kbd;07;XX\r\n");
    install_.write("keyboards/mine.mykbd", "x");
    TProgramSettings program({}, options());
    ASSERT_TRUE(program.vKeyboardLayouts.contains("Mine (Custom)"));
    // The display name with its " (Custom)" suffix is mapped back to the file it came from.
    EXPECT_EQ(program.GetKeyboard("default.kbd", 0, KeyboardChoice{false, "Mine (Custom)"}), "mine.mykbd");
}

TEST(WordLength, FallsBackToErrorFactorThenFive)
{
    struct Case {
        int wpm, errorFactor, expected;
    };
    // A positive wpm wins, as in (6,4) giving 6. When wpm is 0, a positive errorFactor is used, as
    // in (0,4) giving 4. A negative wpm gives 5 even with errorFactor 7, and (0,-2) gives 5.
    for (const Case& c : {Case{0, 0, 5}, Case{0, -2, 5}, Case{-1, 7, 5}, Case{6, 0, 6}, Case{0, 4, 4}, Case{6, 4, 6}})
        EXPECT_EQ(settings::WordLengthOf(c.wpm, c.errorFactor), c.expected) << c.wpm << "," << c.errorFactor;
}

TEST(PolicySettings, OpensAndCachesTheThreeValues)
{
    testsupport::TempDir dir;
    settings::KVSettings kv;
    // A missing file returns 0 and leaves the word length at its default of 5.
    EXPECT_EQ(settings::OpenPolicySettings(kv, dir.file("missing.dyn")), 0);
    EXPECT_EQ(kv.WpmWordLength, 5);
    // "1" and "true" both read as set. ErrorFactor=6 without a wpm value gives a word length of 6,
    // as in WordLengthOf(0, 6).
    dir.write("policy.dyn", "disable_colorkbd=1\r\nErrorFactor=6\r\nPrevent_Backspace=true\r\n");
    EXPECT_EQ(settings::OpenPolicySettings(kv, dir.file("policy.dyn")), 1);
    EXPECT_TRUE(kv.DisableColorKeyboard);
    EXPECT_TRUE(kv.PreventBackspace);
    EXPECT_EQ(kv.WpmWordLength, 6);
}

TEST(WorkstationSettings, SecondInstanceFallsBackToTheTwinFile)
{
    testsupport::TempDir dir;
    platform::ScriptedDialogs dialogs;
    platform::ScopedServices services;
    services->dialogs = &dialogs;
    const QString file = dir.write("coursewright.wks", "UsageTimes=3\r\n");

    // The first instance holds the workstation file in mode 2 for the rest of the test.
    settings::TDynamicSettings first;
    ASSERT_EQ(first.SetFileSettings(file, 2), 1);
    ASSERT_EQ(first.LoadSetting(), 1);
    {
        settings::TLocalize texts;
        settings::KVSettings kv;
        // Because the file is held, the settings open the twin file with ".2nd" appended. Its
        // counters start fresh, so UsageTimes becomes 1 rather than 4.
        EXPECT_EQ(settings::OpenWorkstationSettings(kv, texts, dialogs, file), 1);
        EXPECT_EQ(kv.WorkstationSettings->myname, file + ".2nd");
        settings::UpdateWorkstationCounters(*kv.WorkstationSettings, 45000.5);
        EXPECT_EQ(kv.WorkstationSettings->GetSettingI64("UsageTimes"), 1);
        EXPECT_NE(kv.WorkstationSettings->GetSettingSi("InstallDateTime"), 0.0f);

        // A third instance finds both held: a box, and 0 so that the caller ends.
        settings::KVSettings third;
        EXPECT_EQ(settings::OpenWorkstationSettings(third, texts, dialogs, file), 0);
        EXPECT_EQ(dialogs.shown().size(), 1);
        EXPECT_TRUE(dialogs.shown()[0].text.startsWith("User file locked"));
    }
}

TEST(IniFile, ReadsLikeTheSystemDoes)
{
    // The text has a comment line, a padded upper-case section name, a padded lower-case key, a
    // quoted value, a repeated key and an empty value.
    const program_settings::IniFile ini = program_settings::IniFile::fromText(
        "; comment\r\n[Other]\r\nDataPath=wrong\r\n[ PATH ]\r\n  datapath =  \"C:\\x y\"  \r\nDataPath=second\r\nEmpty=\r\n");
    // Quotes and padding are stripped, and the first DataPath in the matching section wins over
    // both "wrong" and "second".
    EXPECT_EQ(ini.value("Path", "DataPath"), "C:\\x y");
    // A key that is present but empty returns "", not the fallback.
    EXPECT_EQ(ini.value("path", "Empty", "fallback"), "");
    EXPECT_EQ(ini.value("Path", "Missing", "fallback"), "fallback");
}

TEST(ExpandEnvironment, KnownNamesOnly)
{
    testsupport::TempDir dir;
    ScopedEnv data("XDG_DATA_HOME", dir.file("d").toUtf8());
    ScopedEnv config("XDG_CONFIG_HOME", dir.file("c").toUtf8());
    ScopedEnv mine("KORVALA_TEST_VAR", "value");
    // KORVALA_TEST_UNSET is given no value.
    ScopedEnv unset("KORVALA_TEST_UNSET", QByteArray());
    // %LOCALAPPDATA% maps to XDG_DATA_HOME and %appdata%, in any case, to XDG_CONFIG_HOME.
    EXPECT_EQ(program_settings::ExpandEnvironmentVariables("%LOCALAPPDATA%\\K"), dir.file("d") + "\\K");
    EXPECT_EQ(program_settings::ExpandEnvironmentVariables("%appdata%/K"), dir.file("c") + "/K");
    EXPECT_EQ(program_settings::ExpandEnvironmentVariables("a%KORVALA_TEST_VAR%b"), "avalueb");
    // A variable with no value is left as written, and a lone "%" with no closing sign is kept.
    EXPECT_EQ(program_settings::ExpandEnvironmentVariables("%KORVALA_TEST_UNSET%x%KORVALA_TEST_VAR%"), "%KORVALA_TEST_UNSET%xvalue");
    EXPECT_EQ(program_settings::ExpandEnvironmentVariables("100%"), "100%");
}

TEST(FileNameLists, PolicyListReplacesTheFolderListing)
{
    testsupport::TempDir dir;
    dir.write("stories/one.exi", "x");
    dir.write("stories/two.part.exi", "x");
    settings::KVSettings kv;
    const settings::TLocalize texts;
    // Before the policy file is opened, the folder is listed. Names are cut at their first dot, so
    // "two.part.exi" gives "two".
    EXPECT_EQ(program_settings::FileNamesListHTTP(kv.PolicySettings.get(), "*.exi", texts, dir.file("stories") + "/"), QStringList({"one", "two"}));
    dir.write("policy.dyn", "*.exi=alpha,beta\r\n");
    ASSERT_EQ(settings::OpenPolicySettings(kv, dir.file("policy.dyn")), 1);
    // Once the policy has a line keyed by the pattern, its comma list replaces the folder listing,
    // and the default entry comes first.
    EXPECT_EQ(program_settings::FileNamesListWithDefaultHTTP(kv.PolicySettings.get(), "*.exi", "(none)", texts, dir.file("stories") + "/"),
              QStringList({"(none)", "alpha", "beta"}));
}

TEST(CliInspectPaths, PrintsEveryFolder)
{
    if (!testsupport::cliBuilt())
        GTEST_SKIP() << "coursewright-cli is not built";
    testsupport::TempDir install;
    // The CLI prints one KEY=value line per folder for the given installation root.
    const testsupport::CliRun paths = testsupport::runCli({"inspect", "paths", "--root", install.path()});
    EXPECT_EQ(paths.exitCode, 0) << paths.err.toStdString();
    const QStringList lines = paths.out.split(u'\n', Qt::SkipEmptyParts);
    const QString root = install.path() + u'/';
    EXPECT_TRUE(lines.contains("RootPath=" + root));
    EXPECT_TRUE(lines.contains("DataPath=" + root));
    EXPECT_TRUE(lines.contains("CrsPath=" + root + "lessons/"));
    EXPECT_TRUE(lines.contains("kbdPath=" + root + "keyboards/"));

    // A root that does not exist ends the CLI with exit code 1.
    EXPECT_EQ(testsupport::runCli({"inspect", "paths", "--root", install.file("missing")}).exitCode, 1);
}

} // namespace
