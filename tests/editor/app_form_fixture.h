#pragma once
// The editor's main window over a session on a copy of the sample
// installation, for the tests that drive the window as an author would.
#include "editor/app_form.h"
#include "editor/settings_dlg.h"
#include "editor_session/editor_fixture.h"
#include "editor_session/node_path.h"

#include <gtest/gtest.h>
#include <memory>

namespace editortest {

// Chooses a keyboard layout by hand in the settings dialog, as a click on it does.
inline void chooseLayout(editor::TTheSettingsDlg& dlg, const QString& name)
{
    const int index = dlg.Keyboardbase->findText(name);
    EXPECT_GE(index, 0) << name.toStdString();
    dlg.Keyboardbase->setCurrentIndex(index);
    emit dlg.Keyboardbase->activated(index);
}

class AppFormTest : public ::testing::Test {
protected:
    // The installation lies in the folder `below` the test's own (see Installation).
    explicit AppFormTest(const QString& below = QString()) : install(below) {}
    void SetUp() override
    {
        ASSERT_TRUE(install.ok);
        session = std::make_unique<editor_session::EditorSession>(env.ws, install.options());
        ASSERT_TRUE(session->start());
        // Every test starts on a fresh copy, so the editor's user is new; the
        // settings dialog it would get on the first selection reloads every
        // course. The tests of that dialog set the flag again.
        session->newuser = false;
        form = std::make_unique<editor::TAppForm>(*session);
        form->resize(1100, 720);
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        if (session)
            session->close();
    }
    // Selects the node of a shell path such as "english.cnt:1.2.2", as a click would.
    void select(const char* path)
    {
        const QModelIndex node = editor_session::nodeForPath(session->tree(), QString::fromLatin1(path));
        ASSERT_TRUE(node.isValid()) << path;
        form->selectNode(node);
    }
    template <typename W>
    W* child(const char* name)
    {
        W* widget = form->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    Installation install;
    Environment env;
    std::unique_ptr<editor_session::EditorSession> session;
    std::unique_ptr<editor::TAppForm> form;
};

} // namespace editortest
