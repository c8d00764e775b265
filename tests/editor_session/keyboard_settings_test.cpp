// The keyboard-layout settings and the Settings command on a copy of the
// sample installation. The layout names come from data/install/KVKeyb.ini
// (first "US English (QWERTY)", then "German (QWERTZ)"), the languages from
// KVLangs.ini (English only); english.cnt is "$language=eng",
// deutsch.cnt "$language=ger", keypad.cnt has none.
#include "editor_session/keyboard_settings.h"

#include "editor_session/editor_fixture.h"
#include "editor_session/editor_session.h"

#include "course_model/drill_kinds.h"
#include "support/platform/keyboard/fake_layout_service.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using editor_session::KeyboardSettings;
using editor_session::SettingsCommand;

class KeyboardSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(install.ok);
        session = std::make_unique<editor_session::EditorSession>(env.ws, install.options());
        ASSERT_TRUE(session->start()) << env.dialogs.messages().join('\n').toStdString();
    }
    QString userFile() const { return QString::fromUtf8(testsupport::readFile(install.file("Coursewright.usr"))); }
    typing_data::TUser& user() const { return *env.ws.learner.user; }

    // Loading a layout activates its system layout: a private service keeps
    // that from reaching the tests that run after this one.
    platform::FakeLayoutService layouts;
    platform::ScopedKeyboardLayouts useLayouts{&layouts};
    editortest::Installation install;
    editortest::Environment env;
    std::unique_ptr<editor_session::EditorSession> session;
};

TEST_F(KeyboardSettingsTest, ChoosingALayoutStoresItAsAManualChoiceAtOnce)
{
    KeyboardSettings settings(*session);
    settings.KeyboardbaseChange(QStringLiteral("German (QWERTZ)"));
    const QString stored = userFile();
    EXPECT_TRUE(stored.contains("KeyboardLayout=German (QWERTZ)")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("KeyboardAutoDetect=0")) << stored.toStdString();
    const editor_session::KeyboardSettingsView view = settings.open();
    EXPECT_EQ(view.layoutNames.value(1), "German (QWERTZ)");
    EXPECT_EQ(view.layoutIndex, 1);
    EXPECT_FALSE(view.autoDetect);

    // The next refresh of the layout reads the choice.
    settings.KeyboardbaseChange(QStringLiteral("French (AZERTY)"));
    ASSERT_TRUE(session->reloadKeyboard());
    EXPECT_EQ(session->keyboardContext().materialBase, "azerty");

    settings.AutoDetectClick(QStringLiteral("German (QWERTZ)"));
    EXPECT_TRUE(userFile().contains("KeyboardAutoDetect=1"));
    EXPECT_TRUE(settings.open().autoDetect);
}

TEST_F(KeyboardSettingsTest, AnUnknownStoredLayoutOpensAtTheFirstName)
{
    user().SetSetting(QStringLiteral("KeyboardLayout"), QStringLiteral("Klingon (QAPLA)"));
    KeyboardSettings settings(*session);
    const editor_session::KeyboardSettingsView view = settings.open();
    EXPECT_EQ(view.layoutIndex, 0);
    EXPECT_EQ(view.layoutNames.value(0), "US English (QWERTY)");
    EXPECT_EQ(view.languageNames, QStringList{"English"});
}

TEST_F(KeyboardSettingsTest, LanguageChoicesAreStoredAndFilterTheTreeOnClose)
{
    KeyboardSettings settings(*session);
    EXPECT_FALSE(settings.FormCreate().oneLanguage);
    settings.LangFilterChange(0);
    EXPECT_TRUE(userFile().contains("EditorLang=ENG")) << userFile().toStdString();
    EXPECT_TRUE(settings.FormCreate().oneLanguage);

    SettingsCommand command(*session);
    command.before();
    ASSERT_TRUE(command.after(settings.activeLanguage(false, 0)));
    EXPECT_EQ(session->g_activelang, "ENG");
    EXPECT_EQ(session->tree().courseCount(), 2);   // english and keypad, which has no language
    EXPECT_EQ(settings.open().languageIndex, 0);

    settings.alllangsClick();
    EXPECT_FALSE(userFile().contains("EditorLang=ENG"));
    EXPECT_EQ(user().GetGSettingSS(QStringLiteral("EditorLang")), "");
    ASSERT_TRUE(command.after(settings.activeLanguage(true, 0)));
    EXPECT_EQ(session->tree().courseCount(), 3);
    EXPECT_TRUE(env.dialogs.messages().isEmpty());
}

TEST_F(KeyboardSettingsTest, UnsavedDrillTextIsAskedAboutBeforeTheReload)
{
    int saves = 0;
    session->saveAllChanges = [&saves] { ++saves; };
    SettingsCommand command(*session);

    session->newuser = true;
    session->g_Changed = true;
    env.dialogs.pushAnswer(platform::mrYes);
    command.before();
    EXPECT_FALSE(session->newuser);
    EXPECT_EQ(env.dialogs.messages(), QStringList{SettingsCommand::askSaveDrillText()});
    EXPECT_EQ(saves, 1);

    // Changed courses go through Save All, which asks for itself (and saves the drill text too).
    env.dialogs.clear();
    session->G_CRSChanged = true;
    command.before();
    EXPECT_TRUE(env.dialogs.messages().isEmpty());
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(session->G_CRSChanged);
}

TEST_F(KeyboardSettingsTest, AMissingKeyboardFileIsLoggedAndTheOldLayoutStays)
{
    const typing_data::TKeyDataExt* before = env.ws.learner.keyData.get();
    ASSERT_NE(before, nullptr);
    const QString base = before->materialBase;
    ASSERT_NE(base, "qwertz");
    ASSERT_TRUE(QFile::remove(install.file("keyboards/german.kbd")));
    KeyboardSettings(*session).KeyboardbaseChange(QStringLiteral("German (QWERTZ)"));
    EXPECT_FALSE(session->reloadKeyboard());
    const QString log = QString::fromUtf8(install.errorLog());
    EXPECT_TRUE(log.contains("#-500 ")) << log.toStdString();
    // The message names the path that was tried.
    EXPECT_TRUE(log.contains("keyboards/german.kbd not found!")) << log.toStdString();
    EXPECT_EQ(env.ws.learner.keyData.get(), before);
    EXPECT_EQ(before->materialBase, base);
    EXPECT_EQ(user().KeyData, before);
}

} // namespace
