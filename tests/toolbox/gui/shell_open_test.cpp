// ShellOpen decides what may be opened; a recording opener stands in for the
// desktop so that nothing is ever opened for real.
#include "toolbox/gui/shell_open.h"
#include "support/temp_dir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Installed through ScopedShellOpener, it records each URL and program start and always reports
// success, so every result tested comes from ShellOpen's own checks.
class RecordingOpener : public toolbox::ShellOpener {
public:
    bool openUrl(const QUrl& url) override
    {
        urls.append(url);
        return true;
    }
    bool startDetached(const QString& program, const QStringList& arguments, const QString& folder) override
    {
        started.append({program, arguments, folder});
        return true;
    }
    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
    };
    QList<QUrl> urls;
    QList<Start> started;
};

// Writes a shell script and adds the owner's execute bit, giving a file that counts as a program.
QString executable(const testsupport::TempDir& dir, const QString& name)
{
    const QString path = dir.write(name, "#!/bin/sh\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

TEST(ShellOpen, OpensLinksOfTheThreeSchemesOnly)
{
    RecordingOpener opener;
    toolbox::ScopedShellOpener scoped(&opener);
    struct Case {
        const char* name;
        int expected;
    };
    // Scheme matching ignores case, since HTTPS passes; other schemes are refused, and an empty
    // name counts as not found.
    for (const Case& c : {Case{"http://example.org/a", toolbox::kShellOk}, Case{"HTTPS://example.org", toolbox::kShellOk},
                          Case{"mailto:a@example.org", toolbox::kShellOk},
                          Case{"javascript:alert(1)", toolbox::kShellNoAssociation},
                          Case{"ftp://example.org/x", toolbox::kShellNoAssociation},
                          Case{"smb://server/share", toolbox::kShellNoAssociation},
                          Case{"", toolbox::kShellFileNotFound}}) {
        EXPECT_EQ(toolbox::ShellOpen(c.name), c.expected) << c.name;
    }
    // Only the three accepted links reach the opener, in order, so the third is the mailto link.
    ASSERT_EQ(opener.urls.size(), 3);
    EXPECT_EQ(opener.urls[2].scheme(), "mailto");
}

TEST(ShellOpen, OpensDocumentsAndFoldersButRefusesPrograms)
{
    testsupport::TempDir dir;
    RecordingOpener opener;
    toolbox::ScopedShellOpener scoped(&opener);
    const QString document = dir.write("plan.txt", "x");
    EXPECT_EQ(toolbox::ShellOpen(document), toolbox::kShellOk);
    // A folder is opened in the same way as a document.
    EXPECT_EQ(toolbox::ShellOpen(dir.path()), toolbox::kShellOk);
    // Refused as programs: a file with the execute bit, a name ending in upper-case .EXE, and a
    // .desktop entry.
    EXPECT_EQ(toolbox::ShellOpen(executable(dir, "run.me")), toolbox::kShellAccessDenied);
    EXPECT_EQ(toolbox::ShellOpen(dir.write("setup.EXE", "MZ")), toolbox::kShellAccessDenied);
    EXPECT_EQ(toolbox::ShellOpen(dir.write("start.desktop", "[Desktop Entry]")), toolbox::kShellAccessDenied);
    // A missing file in an existing folder gives FileNotFound; one in a missing folder gives
    // PathNotFound.
    EXPECT_EQ(toolbox::ShellOpen(dir.file("missing.txt")), toolbox::kShellFileNotFound);
    EXPECT_EQ(toolbox::ShellOpen(dir.file("nofolder/missing.txt")), toolbox::kShellPathNotFound);
    // Only the document and the folder reached the opener, and nothing was started.
    ASSERT_EQ(opener.urls.size(), 2);
    EXPECT_EQ(opener.urls[0], QUrl::fromLocalFile(document));
    EXPECT_TRUE(opener.started.isEmpty());
}

TEST(ShellOpenWith, StartsProgramsWithAnArgumentListNeverAShell)
{
    testsupport::TempDir dir;
    RecordingOpener opener;
    toolbox::ScopedShellOpener scoped(&opener);
    // The program is found by name in the folder passed to ShellOpenWith; the recorded program is
    // its full path.
    const QString program = executable(dir, "korvtut");
    // The arguments are split like a command line: the quotes group "a b", which joins the ";"
    // written right after it, and rm is passed as a plain word, never run.
    EXPECT_EQ(toolbox::ShellOpenWith("korvtut", "/ORBITON \"a b\"; rm -rf x", dir.path()), toolbox::kShellOk);
    ASSERT_EQ(opener.started.size(), 1);
    EXPECT_EQ(opener.started[0].program, program);
    EXPECT_EQ(opener.started[0].arguments, QStringList({"/ORBITON", "a b;", "rm", "-rf", "x"}));
    EXPECT_EQ(opener.started[0].folder, dir.path());
    // An unknown program or an empty name is not found, and nothing more is started.
    EXPECT_EQ(toolbox::ShellOpenWith("missing", "", dir.path()), toolbox::kShellFileNotFound);
    EXPECT_EQ(toolbox::ShellOpenWith("", "", dir.path()), toolbox::kShellFileNotFound);
    // A document is opened, not started.
    dir.write("notes.txt", "x");
    // A name that is not a program is found in the folder and handed to the opener as a URL,
    // leaving one start recorded.
    EXPECT_EQ(toolbox::ShellOpenWith("notes.txt", "", dir.path()), toolbox::kShellOk);
    EXPECT_EQ(opener.urls.size(), 1);
    EXPECT_EQ(opener.started.size(), 1);
}

} // namespace
