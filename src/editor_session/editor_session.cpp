// The editor's start-up sequence, loading and reloading the courses, and closing.
#include "editor_session/editor_session.h"

#include "course_model/contents.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "settings/error_log.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "program_settings/program_settings.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"
#include "workspace/workspace.h"

#include <QDir>
#include <QFileInfo>

namespace editor_session {

namespace {

// The product name's language text, used in titles and error captions.
constexpr int kTextProductName = 1;
// The ids from 1620 to 1625 inclusive give six objective texts, which follow "n/a" in
// drillObjectives for seven entries in all.
constexpr int kTextFirstObjective = 1620;
constexpr int kTextLastObjective = 1625;
// Codes passed to settings::ShowError: kErrorMain for start-up and keyboard problems,
// kErrorNoCourses when the course folder holds no .cnt file.
constexpr int kErrorMain = -500;
constexpr int kErrorNoCourses = -6123;
// Passed to TContents::CreateFromFile with every course that loadCourses reads.
constexpr int kCourseTime = 35;
// The user name that FindUser looks for and, when it is not found, createNewUser creates.
const QString kEditorUser = QStringLiteral("Coursewright");

// Shows one Ok button with the error icon, and the answer is not used.
void errorBox(platform::Dialogs& dialogs, const QString& text, const QString& caption)
{
    dialogs.messageBox(text, caption, platform::MsgButtons::Ok, platform::MsgIcon::Error);
}

// False when no policy settings are open, so both start() and close() can ask it safely whether or
// not step 5 opened them.
bool policyFlag(const settings::KVSettings& kv, const char* name)
{
    settings::TDynamicSettings* policy = kv.PolicySettings.get();
    return policy && policy->GetSettingBo(QString::fromLatin1(name));
}

} // namespace

QString EditorVersion::versionLine()
{
    return version() + QStringLiteral(" Build ") + build() + QStringLiteral(" Compiled ") + compiled();
}

// Default Options mean the installation folder comes from program_settings::InstallationFolder()
// and the current folder is changed.
EditorSession::EditorSession(workspace::Workspace& ws) : EditorSession(ws, Options{}) {}

EditorSession::EditorSession(workspace::Workspace& ws, const Options& options)
    : ws_(ws), options_(options), tree_(ws.texts)
{
}

// close() does nothing on a second call, so an explicit close() followed by destruction releases
// everything once.
EditorSession::~EditorSession()
{
    // A session that started owns what it put into its workspace.
    if (started_)
        close();
}

// Each failing start-up step ends with return end(), which gives start() its false result together
// with exit code 1.
bool EditorSession::end()
{
    exitCode_ = 1;
    return false;
}

bool EditorSession::start()
{
    // Set first so that close() releases whatever a partial start-up installed; the *Installed_
    // flags limit that to what this session put in.
    started_ = true;
    newuser = false;

    // 1. The program's own folder is the working folder.
    root_ = program_settings::WithTrailingSeparator(options_.installationFolder.isEmpty() ? program_settings::InstallationFolder()
                                                                                  : options_.installationFolder);
    // QDir::absolutePath drops the trailing separator, so it is added again: a relative "inst/"
    // becomes "<current>/inst" and then "<current>/inst/".
    root_ = program_settings::WithTrailingSeparator(QDir(root_).absolutePath());
    if (options_.changeCurrentFolder)
        QDir::setCurrent(root_);
    settings::ErrorLog& log = ws_.log;
    log.setFolder(root_);
    log.setEncoding(settings::ErrorLog::Encoding::Utf8);
    log.setIdentity({EditorVersion::version(), EditorVersion::build(), EditorVersion::platform(),
                     EditorVersion::compiled()});

    // 2. Language texts; without them nothing can be shown.
    settings::TLocalize& texts = ws_.texts;
    texts.setFolder(root_);
    texts.setProgram(settings::TLocalize::Program::Editor);
    // A non-zero result means the texts could not be loaded, and start-up ends.
    if (texts.LoadAuto(QStringLiteral("language"), settings::TLocalize::Full) != 0)
        return end();
    // The lambda holds ws_.texts by reference, and that is valid because the workspace outlives
    // the session.
    log.setLanguageTexts([&texts](int id) { return texts.T(id); });
    appTitle_ = ws_.texts.T(kTextProductName) + QStringLiteral(" Course Editor");

    // 4. Program settings.
    program_settings::TProgramSettings::Options programOptions{ws_.texts, ws_.settings, *ws_.services.dialogs};
    programOptions.program = settings::ProgramKind::Editor;
    programOptions.installationFolder = root_;
    program_ = std::make_unique<program_settings::TProgramSettings>(QString(), programOptions);
    program_->vKVVersion = EditorVersion::version();
    program_->vKVBuild = EditorVersion::build();
    program_->vKVCompiled = EditorVersion::compiled();
    program_->vKVPlatForm = EditorVersion::platform();
    // The workspace points into program_, and close() clears this pointer before it frees the
    // object.
    ws_.program = program_.get();
    if (program_->showStartupFailure())
        return end();

    // 5. Policy and workstation settings.
    QString policyFile = platform::paths::resolve(root_ + QStringLiteral("coursewright.dyn"));
    // coursewright.dyn takes precedence, and policy.dyn is tried only when it is not a file.
    if (!QFileInfo(policyFile).isFile())
        policyFile = platform::paths::resolve(root_ + QStringLiteral("policy.dyn"));
    if (!QFileInfo(policyFile).isFile()) {
        errorBox(*ws_.services.dialogs, EditorTexts::noSettingsFile(), appTitle_);
        return end();
    }
    // Set before opening, so close() resets both settings objects even when opening fails.
    settingsInstalled_ = true;
    if (settings::OpenPolicySettings(ws_.settings, policyFile) != 1) {
        // An unreadable policy would silently drop every lock and limit.
        errorBox(*ws_.services.dialogs, QDir::toNativeSeparators(policyFile) + QStringLiteral(" cannot be read"), appTitle_);
        return end();
    }
    if (settings::OpenWorkstationSettings(ws_.settings, ws_.texts, *ws_.services.dialogs,
                                          root_ + QStringLiteral("coursewright.wks"), settings::ProgramKind::Editor)
        != 1)
        return end();
    // The counters are updated with the clock's current time, and the program settings are loaded
    // only after both policy and workstation settings are open.
    settings::UpdateWorkstationCounters(*ws_.settings.WorkstationSettings, ws_.services.clock->now());
    program_->loadSettings();

    // 6. The data folder is the program folder; the root folder is made absolute.
    program_->DataPath = root_;
    // QDir::absoluteFilePath resolves a relative RootPath against root_, so "courses" becomes
    // root_ + "courses/", while an absolute RootPath stays as it is.
    program_->RootPath = program_settings::WithTrailingSeparator(QDir(root_).absoluteFilePath(program_->RootPath));
    returnToRootPath();

    // 7. The editor's own user; holding its file is what keeps a second editor out.
    if (!openUser())
        return end();

    // 8. Keyboard layout; without it the window opens without courses.
    loadKeyboard();
    // start() still succeeds and skips the choice lists and courses, and loadCourses, reload and
    // reloadAllCourses all return early while keyboardMissing_ is set.
    if (keyboardMissing_)
        return true;

    // 9. Choice lists and the language filter.
    fillChoiceLists();
    // loadCourses skips any course whose language differs from this one, and an empty value keeps
    // every course.
    g_activelang = ws_.learner.user->GetGSettingSS(QStringLiteral("EditorLang"));
    // The error is reported, but start-up continues.
    if (policyFlag(ws_.settings, "nexlanmode"))
        settings::ShowError(kErrorMain, EditorTexts::wrongNexlanMode());

    // 10. Courses.
    if (!loadCourses())
        return end();

    // 11.
    g_Changed = false;
    G_CRSChanged = false;
    return true;
}

bool EditorSession::openUser()
{
    const typing_data::UserContext users = ws_.userContext(typing_data::UserFolders::fromProgramSettings(*program_));
    QString error;
    std::unique_ptr<typing_data::TUser> user = typing_data::TUser::FindUser(users, kEditorUser, false, -1, 2, &error);
    // A new user is created only when the search found none without an error; a user that exists
    // but failed to open is never replaced.
    if (!user && error.isEmpty()) {
        user = typing_data::TUser::createNewUser(users, kEditorUser, &error);
        if (user) {
            user->SetSetting(QStringLiteral("KeyboardAutoDetect"), 1);
            // select() passes this on as openSettingsDialog.
            newuser = true;
        }
    }
    if (!user) {
        // A lock on the user's files explains the failure as a second running editor, and any
        // other failure shows the reported error or a generic text.
        if (typing_data::TUser::IsUserLocked(users.folders, kEditorUser))
            errorBox(*ws_.services.dialogs, EditorTexts::alreadyRunning(), ws_.texts.T(kTextProductName));
        else
            errorBox(*ws_.services.dialogs, error.isEmpty() ? QStringLiteral("The editor's user \"Coursewright\" cannot be opened.") : error,
                     ws_.texts.T(kTextProductName));
        return false;
    }
    // Opening the user (not in quick mode) has loaded its difficult-key data.
    user->updateToDatabase();
    // The workspace owns the user from here, and userInstalled_ lets close() write it back and
    // release it.
    ws_.learner.user = std::move(user);
    userInstalled_ = true;
    return true;
}

void EditorSession::loadKeyboard()
{
    // Only start-up sets this flag, and reloadKeyboard leaves it unchanged.
    keyboardMissing_ = !loadKeyboardFile();
}

bool EditorSession::reloadKeyboard()
{
    // Both checks are needed because loadKeyboardFile dereferences the program settings and the
    // user.
    return program_ && ws_.learner.user && loadKeyboardFile();
}

bool EditorSession::loadKeyboardFile()
{
    typing_data::TUser& user = *ws_.learner.user;
    const program_settings::KeyboardChoice choice{user.GetGSettingBo(QStringLiteral("KeyboardAutoDetect")),
                                          user.GetGSettingSS(QStringLiteral("KeyboardLayout"))};
    // qwerty.kbd is the default, and an empty answer also falls back to it.
    QString name = program_->GetKeyboard(QStringLiteral("qwerty.kbd"), 0, choice);
    if (name.isEmpty())
        name = QStringLiteral("qwerty.kbd");
    // A new object, swapped in only once loaded: a failed load must leave
    // whatever draws the old layout with intact keys.
    auto layout = std::make_unique<typing_data::TKeyDataExt>();
    if (layout->LoadFromFile(platform::paths::resolve(program_->kbdPath + name), &ws_.texts) != 1) {
        settings::ShowError(kErrorMain, QStringLiteral("keyboard ") + program_->kbdPath + name
                                            + QStringLiteral(" not found!"));
        return false;
    }
    layout->activateWindowsLayout(false);
    ws_.learner.keyData = std::move(layout);
    keyboardInstalled_ = true;
    // The user keeps a raw pointer to the workspace's layout, so it must be repointed on every
    // successful load, because the move above frees the previous layout.
    user.KeyData = ws_.learner.keyData.get();
    return true;
}

void EditorSession::fillChoiceLists()
{
    courseLanguages = ws_.texts.languageKeys();
    // With three installed layouts, for example, the list holds six entries, beginning with "All
    // keyboards" and ending with the two fixed choices.
    courseKeyboards = QStringList{QStringLiteral("All keyboards")} + program_->vKeyboardLayouts
                      + QStringList{QStringLiteral("Numpad"), QStringLiteral("Korvala Nexlan: Manager choice")};
    drillObjectives = QStringList{QStringLiteral("n/a")};
    for (int id = kTextFirstObjective; id <= kTextLastObjective; ++id)
        drillObjectives << ws_.texts.T(id);
}

void EditorSession::returnToRootPath() const
{
    // Does nothing when the option is off or before the program settings exist.
    if (options_.changeCurrentFolder && program_)
        QDir::setCurrent(program_->RootPath);
}

bool EditorSession::loadCourses()
{
    if (!program_ || keyboardMissing_)
        return true;
    QStringList names = platform::paths::listFiles(program_->CrsPath, QStringLiteral("*.cnt"));
    // Removes ".cnt", turning "basics.cnt" into "basics", and loading adds the extension again.
    for (QString& name : names)
        name.chop(4);
    if (names.isEmpty()) {
        settings::ShowError(kErrorNoCourses, QDir::toNativeSeparators(program_->CrsPath));
        return false;
    }
    // The count includes courses that the language filter skips later, so every file takes one
    // progress step.
    if (progress_.started)
        progress_.started(int(names.size()));

    // Only the tree is cleared here; callers that reload run freeCourses first, so ContList does
    // not keep old courses.
    tree_.clear();
    for (const QString& name : names) {
        returnToRootPath();
        int status = 0;
        std::unique_ptr<course_model::TContents> course = course_model::TContents::CreateFromFile(
            program_->CrsPath + name + QStringLiteral(".cnt"), 0, kCourseTime, status, learnerView());
        if (progress_.step)
            progress_.step();
        // Language codes are compared without regard to case: the course
        // reader stores them in capitals, authors type them either way.
        if (!course->lang.isEmpty() && !g_activelang.isEmpty()
            && course->lang.compare(g_activelang, Qt::CaseInsensitive) != 0)
            continue;
        // A skipped course is freed at the end of its iteration, and adding it to the tree before
        // the move is fine because moving the unique_ptr leaves the object where it is.
        tree_.addCourse(*course);
        ContList.push_back(std::move(course));
    }
    // The next selection reads its course again for the preview.
    keyLevelsFile_.clear();
    returnToRootPath();
    if (progress_.ended)
        progress_.ended();
    return true;
}

void EditorSession::freeCourses()
{
    // The selection and current pointers are cleared first, so that nothing points into courses
    // freed below.
    selectedNode = QPersistentModelIndex();
    currentCourse = nullptr;
    currentLesson = nullptr;
    currentExercise = nullptr;
    currentDrill = nullptr;
    selectionKind = nkCourse;
    G_thekeys.clear();
    G_newkeys.clear();
    // The open drill text belongs to a drill about to go: Save All must not
    // write it, nor what the author typed into a page that showed it, into
    // that drill's file once the courses are new.
    g_EditorFileName.clear();
    drillText = DrillTextArea{};
    g_Changed = false;
    tree_.clear();
    // The preview course keeps its progress before the loaded courses keep theirs.
    dropPreviewCourse();
    g_Contentsfilename.clear();
    // A Preview runs lessons in these courses: what the author reached in
    // them stays in the editor's user.
    if (typing_data::TUser* user = ws_.learner.user.get())
        for (const auto& course : ContList)
            course->keepProgress(*user);
    ContList.clear();
}

bool EditorSession::hasUnsavedChanges() const
{
    if (G_CRSChanged || g_Changed)
        return true;
    for (const auto& course : ContList)
        if (course->EditorChanges)
            return true;
    return false;
}

bool EditorSession::reloadAllCourses()
{
    if (!program_ || keyboardMissing_)
        return false;
    freeCourses();
    return loadCourses();
}

EditorSession::ReloadResult EditorSession::reload()
{
    if (!program_ || keyboardMissing_)
        return ReloadResult::Cancelled;
    // The question is asked only when something is unsaved; on Yes, G_CRSChanged must be cleared
    // here because freeCourses clears only g_Changed.
    if (hasUnsavedChanges()) {
        if (ws_.services.dialogs->messageBox(EditorTexts::confirmReload(), ws_.texts.T(kTextProductName),
                                           platform::MsgButtons::YesNo, platform::MsgIcon::Question)
            != platform::mrYes)
            return ReloadResult::Cancelled;
        G_CRSChanged = false;
        g_Changed = false;
    }
    freeCourses();
    // The courses are already freed at this point, so a failed load ends the program with exit
    // code 1.
    if (!loadCourses()) {
        exitCode_ = 1;
        return ReloadResult::Ended;
    }
    return ReloadResult::Reloaded;
}

void EditorSession::close()
{
    if (closed_)
        return;
    // Marked before anything else, so a later call returns at once even when the session never
    // started.
    closed_ = true;
    if (!started_)
        return;
    // Saves only when something is unsaved and the edit commands have installed their hook.
    if (hasUnsavedChanges() && saveAllChanges)
        saveAllChanges();
    // Read before the policy settings are reset below, after which policyFlag would return false.
    const bool nexlan = policyFlag(ws_.settings, "nexlanmode");
    freeCourses();
    // No restart notice appears after a failed reload has set the exit code.
    if (nexlan && exitCode_ == 0)
        ws_.services.dialogs->messageBox(EditorTexts::nexlanRestart(), QStringLiteral("Korvala Nexlan"),
                                       platform::MsgButtons::Ok, platform::MsgIcon::Information);
    // Only what this session installed is released: a session that ended at
    // start-up must not free the objects of the editor that keeps it out.
    typing_data::CurrentUser& current = ws_.learner;
    if (userInstalled_ && current.user) {
        current.user->updateToDatabase();
        current.user.reset();
    }
    if (keyboardInstalled_)
        current.keyData.reset();
    if (settingsInstalled_) {
        settings::KVSettings& kv = ws_.settings;
        kv.WorkstationSettings.reset();
        kv.PolicySettings.reset();
    }
    // Cleared before the reset so the workspace never points to freed program settings.
    ws_.program = nullptr;
    program_.reset();
}

EditorSession::Counts EditorSession::counts() const
{
    Counts c;
    c.courses = int(ContList.size());
    // One course with two lessons that hold three exercises of four drills each gives courses 1,
    // lessons 2, exercises 3 and drills 12.
    for (const auto& course : ContList)
        for (const auto& lesson : course->Chapters) {
            ++c.lessons;
            for (const auto& exercise : lesson->Exercises) {
                ++c.exercises;
                c.drills += int(exercise->EventLoaders.size());
            }
        }
    return c;
}

} // namespace editor_session
