// Finding and starting the typing tutor.
#include "editor/tutor_program.h"
#include "editor_session/editor_fixture.h"

#include "toolbox/gui/shell_open.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Records each program and folder it is asked to start, and each URL, instead of opening anything,
// and reports success every time.
class RecordingOpener : public toolbox::ShellOpener {
public:
    bool openUrl(const QUrl& url) override
    {
        urls << url;
        return true;
    }
    bool startDetached(const QString& program, const QStringList&, const QString& folder) override
    {
        started << program;
        folders << folder;
        return true;
    }
    QList<QUrl> urls;
    QStringList started, folders;
};

TEST(TutorProgram, LookedUpAsExeThenNativeIgnoringCase)
{
    // Each case lists the files in a fresh folder and the file name the lookup should return.
    struct Case {
        QStringList files;
        QString found;   // file name; empty for none
    };
    const Case cases[] = {
        {{}, {}},
        {{"korvtut.exe"}, "korvtut.exe"},
        {{"KorvTut.EXE"}, "KorvTut.EXE"},
        {{"korvtut"}, "korvtut"},
        {{"KORVTUT", "korvtut.exe"}, "korvtut.exe"},
        {{"korvtut.sh", "korvtut.exe.bak"}, {}},
    };
    // A new TempDir per case keeps one case's files out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.join(',').toStdString());
        testsupport::TempDir dir;
        for (const QString& name : c.files)
            dir.write(name, "#!/bin/sh\n");
        // The folder is passed with a trailing slash, so the lookup appends the file name
        // directly.
        const QString found = editor::findTutorProgram(dir.path() + '/');
        EXPECT_EQ(found.isEmpty() ? QString() : QFileInfo(found).fileName(), c.found);
    }
}

TEST(TutorProgram, StartsANativeTutorAndExplainsOtherwise)
{
    editortest::Environment env;
    RecordingOpener opener;
    toolbox::ScopedShellOpener scoped(&opener);

    testsupport::TempDir dir;
    // An empty folder gives false and a single "not found" message.
    EXPECT_FALSE(editor::runTutorProgram(dir.path() + '/', env.ws.texts, env.dialogs));
    ASSERT_EQ(env.dialogs.messages().size(), 1);
    EXPECT_TRUE(env.dialogs.messages()[0].startsWith("The typing tutor was not found"));

    // A Windows program cannot be started here: the author is told.
    env.dialogs.clear();
    dir.write("korvtut.exe", "MZ");
    EXPECT_FALSE(editor::runTutorProgram(dir.path() + '/', env.ws.texts, env.dialogs));
    ASSERT_EQ(env.dialogs.messages().size(), 1);
    EXPECT_TRUE(env.dialogs.messages()[0].startsWith("The typing tutor could not be started"));
    // Only a message is shown; nothing is handed to the opener.
    EXPECT_TRUE(opener.started.isEmpty());

    testsupport::TempDir native;
    const QString path = native.write("korvtut", "#!/bin/sh\n");
    // The owner's execute bit makes this native file one that can be started.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.dialogs.clear();
    EXPECT_TRUE(editor::runTutorProgram(native.path() + '/', env.ws.texts, env.dialogs));
    EXPECT_TRUE(env.dialogs.messages().isEmpty());
    // The opener is asked to start it exactly once.
    ASSERT_EQ(opener.started.size(), 1);
    EXPECT_EQ(QFileInfo(opener.started[0]).fileName(), "korvtut");
}

} // namespace
