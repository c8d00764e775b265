/*
 * Backs the keyboard layout dialog and the Settings command with session and user data. FormCreate
 * fills the language list and the one-language choice. open() builds on FormCreate, adding layout
 * names from the program settings, the active language, and the user's stored layout and
 * auto-detect flag. Every dialog handler goes through storeLayout or storeLanguage, which write
 * the user's settings and save the user straight away, and do nothing without a user.
 * SettingsCommand::before handles unsaved work ahead of the dialog, and after() applies the chosen
 * language and reloads every course.
 */
#include "editor_session/keyboard_settings.h"

#include "course_model/contents.h"
#include "editor_session/editor_session.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "program_settings/program_settings.h"
#include "settings/localize.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"

namespace editor_session {

namespace {

// Keys of the user settings that open() reads back and the store helpers write.
const QString kLayout = QStringLiteral("KeyboardLayout");
const QString kAutoDetect = QStringLiteral("KeyboardAutoDetect");
const QString kEditorLang = QStringLiteral("EditorLang");

} // namespace

KeyboardSettingsView KeyboardSettings::FormCreate() const
{
    KeyboardSettingsView view;
    view.languageNames = session_.workspace().texts.languageKeys();
    view.languageIndex = 0;
    if (typing_data::TUser* user = session_.workspace().learner.user.get())
        view.oneLanguage = !user->GetGSettingSS(QStringLiteral("editorlang")).isEmpty();
    return view;
}

KeyboardSettingsView KeyboardSettings::open() const
{
    KeyboardSettingsView view = FormCreate();
    if (program_settings::TProgramSettings* program = session_.programSettings())
        view.layoutNames = program->vKeyboardLayouts;
    view.languageIndex = session_.workspace().texts.LanguageCodeStr(session_.g_activelang);
    // A negative or out-of-range position from LanguageCodeStr falls back to the first language.
    if (view.languageIndex < 0 || view.languageIndex >= view.languageNames.size())
        view.languageIndex = 0;
    if (typing_data::TUser* user = session_.workspace().learner.user.get()) {
        // Group values count as the user's own here.
        view.layoutIndex = int(std::max<qsizetype>(0, view.layoutNames.indexOf(user->GetGSettingSS(kLayout))));
        view.autoDetect = user->GetGSettingBo(kAutoDetect);
    }
    return view;
}

void KeyboardSettings::storeLayout(const QString& layoutName, bool autoDetect)
{
    typing_data::TUser* user = session_.workspace().learner.user.get();
    if (!user)
        return;
    user->SetSetting(kLayout, layoutName);
    // Layout and auto-detect are always written together, so a manual choice clears auto-detect.
    user->SetSetting(kAutoDetect, autoDetect);
    user->updateToDatabase();
}

void KeyboardSettings::storeLanguage(const QString& code)
{
    typing_data::TUser* user = session_.workspace().learner.user.get();
    if (!user)
        return;
    user->SetSetting(kEditorLang, code);
    user->updateToDatabase();
}

void KeyboardSettings::AutoDetectClick(const QString& layoutName) { storeLayout(layoutName, true); }
void KeyboardSettings::ManualClick(const QString& layoutName) { storeLayout(layoutName, false); }
// Picking a layout from the list stores it as a manual choice.
void KeyboardSettings::KeyboardbaseChange(const QString& layoutName) { storeLayout(layoutName, false); }
void KeyboardSettings::LangFilterChange(int position) { storeLanguage(session_.workspace().texts.LanguageCode(position)); }
void KeyboardSettings::onelangClick(int position) { storeLanguage(session_.workspace().texts.LanguageCode(position)); }
// An empty code means all languages.
void KeyboardSettings::alllangsClick() { storeLanguage(QString()); }

QString KeyboardSettings::activeLanguage(bool allLanguages, int position) const
{
    // Uses the same empty-code convention as alllangsClick.
    return allLanguages ? QString() : session_.workspace().texts.LanguageCode(position);
}

void SettingsCommand::before()
{
    session_.newuser = false;
    // Course changes go through Save All when a saver is set. The flag is cleared either way.
    if (session_.G_CRSChanged) {
        // Save All saves the open drill text as well.
        if (session_.saveAllChanges)
            session_.saveAllChanges();
        session_.G_CRSChanged = false;
    }
    else if (session_.g_Changed) {
        // Only drill text changes made without course changes are asked about. After a No,
        // g_Changed stays set until after() clears it.
        if (platform::dialogs().messageBox(askSaveDrillText(), session_.workspace().texts.T(1), platform::MsgButtons::YesNo,
                                           platform::MsgIcon::Question)
                == platform::mrYes
            && session_.saveAllChanges)
            session_.saveAllChanges();
    }
}

bool SettingsCommand::after(const QString& activeLanguage)
{
    session_.g_activelang = activeLanguage;
    // The preview course is dropped before every course is reloaded.
    session_.dropPreviewCourse();
    // The drill text and the course marks belong to objects about to go.
    session_.g_Changed = false;
    session_.G_CRSChanged = false;
    // The result of reloadAllCourses is passed on to the caller.
    return session_.reloadAllCourses();
}

} // namespace editor_session
