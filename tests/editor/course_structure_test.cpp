// "&Edit Course Structure ": the course file goes to the desktop's program
// for it, and a failure to open it is told in a message box naming the file.
#include "editor/course_structure.h"
#include "editor_session/editor_fixture.h"

#include "toolbox/gui/shell_open.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Opens nothing: answers as a desktop with or without a program for the file.
class FakeOpener : public toolbox::ShellOpener {
public:
    explicit FakeOpener(bool opens) : opens_(opens) {}
    bool openUrl(const QUrl& url) override
    {
        urls << url;
        return opens_;
    }
    bool startDetached(const QString&, const QStringList&, const QString&) override { return false; }
    QList<QUrl> urls;

private:
    bool opens_;
};

TEST(CourseStructure, OpensTheFileOrSaysWhyNot)
{
    testsupport::TempDir dir;
    dir.write(QStringLiteral("english.cnt"), "contents name=x\r\n");
    const QString file = dir.path() + QStringLiteral("/english.cnt");
    struct Case {
        const char* name;
        bool desktopOpens;
        bool opened;
        const char* reason;   // the box's last line; empty: no box
    };
    const Case cases[] = {
        {"english.cnt", true, true, ""},
        {"english.cnt", false, false, "No program on this computer is set up to open \".cnt\" files."},
        {"gone.cnt", true, false, "The file does not exist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.desktopOpens ? " opens" : " no program"));
        editortest::Environment env;
        FakeOpener opener(c.desktopOpens);
        toolbox::ScopedShellOpener scoped(&opener);
        const QString path = dir.path() + u'/' + QString::fromLatin1(c.name);
        EXPECT_EQ(editor::openCourseStructure(path, env.ws.texts, env.dialogs), c.opened);
        if (QString::fromLatin1(c.name) == QLatin1String("english.cnt")) {
            EXPECT_EQ(opener.urls, QList<QUrl>{QUrl::fromLocalFile(file)});
        }
        if (c.opened) {
            EXPECT_TRUE(env.dialogs.shown().isEmpty());
            continue;
        }
        ASSERT_EQ(env.dialogs.shown().size(), 1);
        EXPECT_EQ(env.dialogs.shown()[0].text, QStringLiteral("The course file could not be opened:\n")
                                                   + QDir::toNativeSeparators(path) + u'\n'
                                                   + QString::fromUtf8(c.reason));
        EXPECT_EQ(env.dialogs.shown()[0].icon, platform::MsgIcon::Warning);
    }
}

} // namespace
